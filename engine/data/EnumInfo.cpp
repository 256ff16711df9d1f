/*
 * Linear lookups between an enum's names and numbers in list order: when two names share a value,
 * NameOf gives the first, as a pointer into the stored list.
 */
#include "engine/data/EnumInfo.h"

namespace engine {

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& v : values_)
        if (v.name == name) return v.value;
    return std::nullopt;
}

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& v : values_)
        if (v.value == value) return &v.name;
    return nullptr;
}

std::string EnumInfo::NameList() const {
    std::string out;
    for (const auto& v : values_) {
        if (!out.empty()) out += ", ";
        out += v.name;
    }
    return out;
}

} // namespace engine
