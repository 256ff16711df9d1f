#pragma once
// Opens a web address in the device's browser. Every implementation goes through the same
// check: only http:// and https:// addresses with a host open, and nothing that a shell or an
// opener script could read as more than one plain argument (control characters, whitespace,
// quotes, backticks and the characters $ ; | & \ < > ( )) — even though no shell is involved,
// the desktop's opener is a script we do not control.

#include <string>
#include <string_view>

namespace engine {

struct UrlCheck {
    bool accepted = false;
    std::string reason; ///< why it was refused; empty when accepted
};

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    /// Opens `url` when the check accepts it; otherwise logs one warning line and returns false.
    /// True means the opener was started, not that a page loaded. Main thread.
    bool Open(std::string_view url);

    /// The check Open applies (addresses of up to 2048 characters).
    [[nodiscard]] static UrlCheck Check(std::string_view url);

  protected:
    /// Opens an address that passed the check; false when the opener could not be started.
    virtual bool Launch(const std::string& url) = 0;
};

} // namespace engine
