/*
 * Creates a temporary directory in the constructor, deletes it with its contents in the
 * destructor, and in between lists, reads and replaces files by name under path_. Failing to
 * create the directory or to read a file is recorded as a test failure instead of being thrown.
 */
#include "tests/engine/platform/PrefsTestDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::test {

PrefsTestDir::PrefsTestDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ms-prefs-test-XXXXXX").string();
    // mkdtemp replaces the X characters inside the buffer, so the string must be writable and
    // path_ can only be taken from it afterwards.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
}

PrefsTestDir::~PrefsTestDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing a filesystem_error out of the
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> PrefsTestDir::Names() const { return NamesStartingWith(""); }

std::vector<std::string> PrefsTestDir::NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // directory_iterator gives no particular order, so tests could not compare the list without
    // sorting.
    std::sort(names.begin(), names.end());
    return names;
}

bool PrefsTestDir::Exists(const std::string& name) const {
    std::error_code ignored;
    return std::filesystem::exists(File(name), ignored);
}

std::string PrefsTestDir::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << File(name);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PrefsTestDir::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) ADD_FAILURE() << "cannot write " << File(name);
}

} // namespace engine::test
