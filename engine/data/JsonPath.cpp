/*
 * Renders a path by recursing to the root first, so key "objects", index 3 and key "name" come out
 * as "objects[3].name".
 */
#include "engine/data/JsonPath.h"

namespace engine {

void JsonPath::Append(std::string& out) const {
    if (parent_) parent_->Append(out);
    if (isKey_) {
        if (key_.empty()) return;
        if (!out.empty()) out += '.';
        out += key_;
    } else if (index_ >= 0) {
        out += '[';
        out += std::to_string(index_);
        out += ']';
    }
}

std::string JsonPath::ToString() const {
    std::string out;
    Append(out);
    return out.empty() ? std::string("(root)") : out;
}

} // namespace engine
