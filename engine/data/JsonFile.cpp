/*
 * Reads a file's text, then parses it into `out`; the first step to fail adds one line that starts
 * with the path, and ends the load.
 */
#include "engine/data/JsonFile.h"

#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadJsonFile(const std::string& path, json& out, LoadContext& ctx) {
    FileText file = ReadFileText(path);
    if (!file.Ok()) {
        ctx.AddLine(path + ": cannot be read (" + file.problem + ")");
        return false;
    }
    std::string error;
    if (!ParseJsonText(file.text, out, error, {.syntaxPrefix = "malformed JSON: "})) {
        ctx.AddLine(path + ": " + error);
        return false;
    }
    return true;
}

} // namespace engine
