#pragma once
// A fresh directory for one prefs test, removed with everything in it afterwards.

#include <string>
#include <vector>

namespace engine::test {

class PrefsTestDir {
  public:
    PrefsTestDir();
    ~PrefsTestDir();
    PrefsTestDir(const PrefsTestDir&) = delete;
    PrefsTestDir& operator=(const PrefsTestDir&) = delete;

    [[nodiscard]] const std::string& Path() const { return path_; }
    /// The path of `name` inside the directory.
    [[nodiscard]] std::string File(const std::string& name) const { return path_ + "/" + name; }
    /// Names of the entries in the directory, sorted.
    [[nodiscard]] std::vector<std::string> Names() const;
    /// Names of the entries that start with `prefix`, sorted.
    [[nodiscard]] std::vector<std::string> NamesStartingWith(const std::string& prefix) const;
    [[nodiscard]] bool Exists(const std::string& name) const;

    /// The bytes of `name`; fails the test when it cannot be read.
    [[nodiscard]] std::string Read(const std::string& name) const;
    /// Replaces `name` with exactly these bytes.
    void Write(const std::string& name, const std::string& bytes) const;

  private:
    std::string path_;
};

} // namespace engine::test
