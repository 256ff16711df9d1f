#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadJsonFile(const std::string& path, json& out, LoadContext& ctx) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ctx.AddLine(path + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = json::parse(text.str());
        return true;
    } catch (const json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        std::string what = e.what();
        if (size_t close = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        ctx.AddLine(path + ": malformed JSON: " + what);
        return false;
    }
}

} // namespace engine
