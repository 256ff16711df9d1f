#pragma once
// Helpers shared by the data-layer tests.

#include "engine/data/LoadContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine::test {

inline std::string Fixture(const std::string& relative) {
    return std::string(MS_DATA_FIXTURES) + "/" + relative;
}

/// JSON equality with numbers compared to 1e-4 (floats come back through float fields).
inline bool JsonNear(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!JsonNear(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !JsonNear(*it, b[it.key()])) return false;
        return true;
    }
    return a == b;
}

/// True when some error line of `ctx` contains `text`.
inline bool HasError(const LoadContext& ctx, const std::string& text) {
    for (const auto& e : ctx.Errors())
        if (e.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine::test
