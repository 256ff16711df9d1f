#pragma once
// JsonPath: where in a JSON document a value sits ("objects[3].components[1].m_MaxXPosition").
// A chain of views on the caller's stack, rendered to text only when an error names it, so a
// load that succeeds builds no path strings. Never store one beyond the call that received it.

#include <string>
#include <string_view>

namespace engine {

class JsonPath {
  public:
    /// The document root (renders as "").
    JsonPath() = default;
    /// A root that renders as `prefix` (for example a field name given to SetField).
    explicit JsonPath(std::string_view prefix) : key_(prefix), isKey_(true) {}

    /// The member `key` of this object.
    [[nodiscard]] JsonPath Key(std::string_view key) const { return JsonPath(this, key); }
    /// The element `index` of this array.
    [[nodiscard]] JsonPath Index(int index) const { return JsonPath(this, index); }

    /// "objects[3].components[1].m_MaxXPosition"; "(root)" for the document root.
    [[nodiscard]] std::string ToString() const;

  private:
    JsonPath(const JsonPath* parent, std::string_view key) : parent_(parent), key_(key), isKey_(true) {}
    JsonPath(const JsonPath* parent, int index) : parent_(parent), index_(index) {}
    void Append(std::string& out) const;

    const JsonPath* parent_ = nullptr;
    std::string_view key_;
    int index_ = -1;
    bool isKey_ = false;
};

} // namespace engine
