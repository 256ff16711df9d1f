/*
 * Decides whether a web address may be opened and hands accepted ones to the platform's Launch.
 * Check looks at the length and scheme first, then at each character, and last at the authority,
 * the part between the scheme and the path, query or fragment. The first broken rule ends the
 * check and supplies the reason for the log line. CheckAuthority relies on this order: it sees
 * only printable ASCII without the refused characters.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <cctype>
#include <string_view>

namespace engine {

namespace {
constexpr size_t kMaxLength = 2048;
constexpr size_t kMaxLogged = 160;
// '&' separates query parameters and is harmless: the opener gets the address as one argument.
constexpr std::string_view kRefusedCharacters = "'\"`$;|\\<>()";

// The prefix must be given in lower case, since only the text is folded. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// The address as it may appear in a log line: bytes outside printable ASCII escaped, cut short.
std::string Printable(std::string_view url) {
    std::string out;
    size_t i = 0;
    // Refused addresses are logged too, so a line break must not split the log line; it appears as
    // \x0a. The limit is tested before each append, so an escape can run up to three characters
    // past it.
    for (; i < url.size() && out.size() < kMaxLogged; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c >= 0x7F)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    if (i < url.size()) out += "...";
    return out;
}

UrlCheck Refuse(std::string reason) {
    return {false, std::move(reason)};
}

UrlCheck CheckAuthority(std::string_view authority) {
    if (authority.empty()) return Refuse("no host");
    // In name@host the browser goes to host, though a reader may take name for the site.
    if (authority.find('@') != std::string_view::npos) return Refuse("user info in the address");
    std::string_view host = authority;
    std::string_view port;
    if (host.front() == '[') {
        // An IPv6 host has colons of its own, so the port is looked for only after the bracket:
        // [::1]:80 gives ::1 and 80.
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return Refuse("unclosed IPv6 host");
        const std::string_view inside = host.substr(1, close - 1);
        if (inside.empty()) return Refuse("no host");
        for (char c : inside)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
                return Refuse("bad IPv6 host");
        std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return Refuse("bad host");
            port = rest.substr(1);
            if (port.empty()) return Refuse("empty port");
        }
    } else {
        // The first colon ends the host. A second one, as in a:1:2, lands in the port and fails
        // the digit test.
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
            if (port.empty()) return Refuse("empty port");
        }
        if (host.empty()) return Refuse("no host");
        for (char c : host)
            if (!IsHostChar(c)) return Refuse("bad character in the host");
        // A trailing dot passes, being the fully qualified form of a name.
        if (host.front() == '.' || host.front() == '-' || host.back() == '-') return Refuse("bad host");
    }
    if (!port.empty()) {
        // Five digits make at most 99999, which fits an int, so together with the digit test this
        // keeps stoi from throwing.
        if (port.size() > 5) return Refuse("bad port");
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return Refuse("bad port");
        if (std::stoi(std::string(port)) > 65535) return Refuse("bad port");
    }
    return {true, {}};
}
} // namespace

UrlCheck UrlOpener::Check(std::string_view url) {
    if (url.empty()) return Refuse("empty address");
    if (url.size() > kMaxLength) return Refuse("longer than 2048 characters");
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return Refuse("only http:// and https:// addresses open");
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return Refuse("control character");
        if (c == ' ') return Refuse("whitespace");
        // Internationalised host names therefore have to come in their ASCII (xn--) form.
        if (c >= 0x80) return Refuse("non-ASCII character");
        if (kRefusedCharacters.find(ch) != std::string_view::npos)
            return Refuse(fmt::format("character '{}' is not allowed", ch));
    }
    const std::string_view rest = url.substr(schemeLength);
    // With no delimiter find_first_of gives npos and the whole rest is taken; example:80/a?b
    // yields example:80.
    return CheckAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

bool UrlOpener::Open(std::string_view url) {
    const UrlCheck check = Check(url);
    if (!check.accepted) {
        Log::Warningf("open URL: refused ({}): {}", check.reason, Printable(url));
        return false;
    }
    return Launch(std::string(url));
}

} // namespace engine
