/*
 * Parses JSON text into a DOM while keeping count of the open containers. ParseJsonText first
 * turns away text with NUL bytes, then lets the library's parser send its events to LimitedSax,
 * which updates its path and forwards each event to the DOM builder. A handler that returns false
 * stops the parse. What LimitedSax recorded by then decides which error phrase the caller gets.
 */
#include "engine/core/JsonText.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

// Builds the document with the library's own DOM builder, refusing containers past the depth
// limit and remembering where the parse stopped so the error can name the JSON path.
class LimitedSax : public nlohmann::json_sax<json> {
  public:
    // The builder writes straight into `root`, so a parse that stops midway leaves a partial
    // document there, which ParseJsonText resets to null.
    LimitedSax(json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

    bool null() override { return Value() && dom_.null(); }
    bool boolean(bool v) override { return Value() && dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return Value() && dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value() && dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return Value() && dom_.number_float(v, s); }
    bool string(string_t& v) override { return Value() && dom_.string(v); }
    bool binary(binary_t& v) override { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) override { return Open(false) && dom_.start_object(n); }
    bool key(string_t& k) override {
        // Only remembered for Render. The index is not touched here, because a key is not an
        // element.
        if (!path_.empty()) path_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() override {
        path_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) override { return Open(true) && dom_.start_array(n); }
    bool end_array() override {
        path_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        if (!tooDeep_) {
            failure_ = e.what();
            // 406 is the library's id for a number overflow. Its message carries no position, so
            // the byte offset is appended.
            isRange_ = e.id == 406;
            if (isRange_) failure_ += " at byte " + std::to_string(position);
        }
        return false;
    }

    [[nodiscard]] bool TooDeep() const { return tooDeep_; }
    [[nodiscard]] bool IsRange() const { return isRange_; }
    [[nodiscard]] const std::string& Failure() const { return failure_; }
    [[nodiscard]] const std::string& DeepPath() const { return deepPath_; }

  private:
    struct Level {
        bool isArray = false;
        // Starts at -1 so that the first element's increment gives 0.
        long index = -1;
        std::string key;
    };

    // Counts one more element when the innermost container is an array. It always returns true,
    // which lets the handlers chain it before the builder call.
    bool Value() {
        if (!path_.empty() && path_.back().isArray) ++path_.back().index;
        return true;
    }

    bool Open(bool isArray) {
        // A nested container is itself an element of the enclosing array, so it is counted before
        // its own level is pushed.
        Value();
        // Checked before the push, so exactly maxDepth levels may be open. With a limit of 2, the
        // third bracket of "[[[" is refused and the path reads "[0][0]".
        if (static_cast<int>(path_.size()) >= maxDepth_) {
            tooDeep_ = true;
            deepPath_ = Render();
            return false;
        }
        path_.push_back(Level{isArray, -1, {}});
        return true;
    }

    // The first and last few steps: the full path of a runaway nesting would be megabytes.
    std::string Render() const {
        auto step = [](const Level& l, bool first) {
            if (l.isArray) return "[" + std::to_string(l.index) + "]";
            return (first ? "" : ".") + l.key;
        };
        constexpr std::size_t kHead = 8, kTail = 3;
        std::string out;
        for (std::size_t i = 0; i < path_.size(); ++i) {
            // With 512 levels, steps 0 to 7 are written, then "501 more levels", and i jumps to
            // 509 so that the last three follow. Up to 11 levels are written in full.
            if (path_.size() > kHead + kTail && i == kHead) {
                out += "…(" + std::to_string(path_.size() - kHead - kTail) + " more levels)…";
                i = path_.size() - kTail;
            }
            out += step(path_[i], i == 0);
        }
        return out.empty() ? "(root)" : out;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int maxDepth_;
    std::vector<Level> path_;
    bool tooDeep_ = false;
    bool isRange_ = false;
    std::string failure_;
    std::string deepPath_;
};

// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ...".
std::string WithoutLibraryPrefix(std::string what) {
    // Only a message that starts with the library's tag is cut, up to its first "] "; others pass
    // unchanged.
    if (std::size_t close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    return what;
}

} // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error, const JsonTextOptions& options) {
    // Reset first, so the early NUL return also leaves `out` null.
    out = nullptr;
    // Empty text has no NUL and goes on to the parser, which reports it as a syntax error.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const bool all = std::all_of(text.begin(), text.end(), [](char c) { return c == '\0'; });
        error = all ? "only NUL bytes (" + std::to_string(text.size()) + " bytes), as a write cut short leaves"
                    : "a NUL byte at offset " + std::to_string(nul) + ", which JSON text never holds";
        return false;
    }
    LimitedSax sax(out, options.maxDepth);
    bool ok = false;
    try {
        ok = json::sax_parse(text, &sax);
    } catch (const json::exception& e) {
        // The parser reports through the handler; this only catches what a future version throws.
        error = std::string(options.syntaxPrefix) + WithoutLibraryPrefix(e.what());
        out = nullptr;
        return false;
    }
    if (ok) return true;
    out = nullptr;
    // Depth is tested first because a refused container leaves failure_ empty; its details are in
    // deepPath_.
    if (sax.TooDeep())
        error = "nested deeper than " + std::to_string(options.maxDepth) + " levels at " + sax.DeepPath();
    else if (sax.IsRange())
        error = "a number out of range: " + WithoutLibraryPrefix(sax.Failure());
    else
        error = std::string(options.syntaxPrefix) + WithoutLibraryPrefix(sax.Failure());
    return false;
}

} // namespace engine
