/*
 * Turns the argument list into an Options value in one pass from left to right, then checks how
 * the options combine. Each option takes its value through a small lambda that moves the shared
 * index on, and the two number helpers accept a string only when all of it is a number within the
 * given range. The first fault ends the parse with an error text and no options, so a caller gets
 * no half-filled settings. The combination checks come after the loop so that they don't depend on
 * the order of the arguments. The usage text is separate from the parser, so a new option or
 * default has to be entered in both.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {
// A false return may still leave a value in `out`: "500" against an upper limit of 100 is stored
// before the range test rejects it. The callers drop it by failing the whole parse.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // `p == e` rejects trailing text: for "12x" the conversion stops at the x. An empty string or
    // an overflow shows up in `ec`.
    return ec == std::errc() && p == e && out >= lo && out <= hi;
}

bool ParseDouble(const std::string& s, double lo, double hi, double& out) {
    // With an empty string strtod leaves `end` at the start, which is also the end, so without
    // this test "" would pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // "nan" converts, but both range comparisons are false for it, so it is refused like a number
    // out of range.
    return end == s.c_str() + s.size() && out >= lo && out <= hi;
}
} // namespace

std::string Usage() {
    return R"(usage: milestones [options]
  --help                      this text
  --headless                  no window, no GPU, no audio device; fixed 1/60 s frames
  --data-dir DIR              where saves, logs and analytics go (default $XDG_DATA_HOME/milestones)
  --seed N                    random seed (default 1)
  --scene N|NAME              open this scene directly instead of the start-up scene
  --frames N                  stop after N frames
  --screenshot FILE           write a PNG of the last frame (with --frames; F12 in the window)
  --remote-config FILE        remote configuration values (a JSON object of key to value)
  --offline                   the device reports no network
  --ad-fill P                 probability in [0, 1] that an advertisement is available (default 1)
  --ad-behaviour watch|close  what the player does with a rewarded advertisement (default watch)
  --fps                       show the frame-time overlay
  --scenario FILE             play a scenario file headless and check its expectations
  --events FILE               write every analytics event as JSON lines (with --scenario)
  --log FILE                  also write the log here
  --autoplay [N]              the bot plays N levels (headless) or plays on as attract mode
  --autoplay-policy P         good, random or bad choices (default good)
  --autoplay-watch-ads P      probability that the bot watches an offered rewarded ad (default 0.5)
  --report FILE               with --autoplay N: play every catalogue entry N times with each
                              policy and write the balance report (JSON) to FILE
  --report-scene N            the balance report covers only the entries of scene N
  --record FILE               write the session's touches and seed as a scenario file (on quit)
  --width W --height H        window size in pixels (default 540 x 960)
)";
}

// A repeated option overwrites the earlier one, so the last value given counts.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            // A following argument that begins with "--" is not taken as a value, so `--seed
            // --fps` is reported as a missing seed. "-5" is taken and left to the range check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a directory");
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt(v, 0, INT64_MAX, n)) return fail("--seed needs a whole number >= 0");
            o.seed = static_cast<uint64_t>(n);
            // Lets main tell an explicit `--seed 1` from the default, which is also 1.
            o.seedGiven = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene number or name");
        } else if (a == "--frames") {
            if (!value(v) || !ParseInt(v, 1, 100000000, n)) return fail("--frames needs a whole number >= 1");
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file name");
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return fail("--remote-config needs a file");
        } else if (a == "--ad-fill") {
            if (!value(v) || !ParseDouble(v, 0, 1, o.adFill)) return fail("--ad-fill needs a number from 0 to 1");
        } else if (a == "--ad-behaviour") {
            if (!value(v)) return fail("--ad-behaviour needs watch or close");
            if (v == "watch")
                o.adBehaviour = AdBehaviour::Watch;
            else if (v == "close")
                o.adBehaviour = AdBehaviour::Close;
            else
                return fail("--ad-behaviour needs watch or close, not '" + v + "'");
        } else if (a == "--report") {
            if (!value(o.report)) return fail("--report needs a file");
        } else if (a == "--report-scene") {
            if (!value(v) || !ParseInt(v, 1, 999, n)) return fail("--report-scene needs a scene number >= 1");
            o.reportScene = static_cast<int>(n);
        } else if (a == "--record") {
            if (!value(o.record)) return fail("--record needs a file");
        } else if (a == "--scenario") {
            if (!value(o.scenario)) return fail("--scenario needs a file");
        } else if (a == "--events") {
            if (!value(o.eventsOut)) return fail("--events needs a file");
        } else if (a == "--log") {
            if (!value(o.logOut)) return fail("--log needs a file");
        } else if (a == "--autoplay") {
            // The bare option means 0, attract mode. A given count must be at least 1, so 0 comes
            // only from the bare form.
            o.autoplay = 0;
            // The count is optional, so this looks ahead itself: `value` would report its absence
            // as a failure. Anything without "--" is taken as the count and must parse as one.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                if (!ParseInt(args[i + 1], 1, 100000, n)) return fail("--autoplay takes a number of levels >= 1");
                o.autoplay = static_cast<int>(n);
                ++i;
            }
        } else if (a == "--autoplay-policy") {
            if (!value(v)) return fail("--autoplay-policy needs good, random or bad");
            if (v == "good")
                o.autoplayPolicy = AutoplayPolicy::Good;
            else if (v == "random")
                o.autoplayPolicy = AutoplayPolicy::Random;
            else if (v == "bad")
                o.autoplayPolicy = AutoplayPolicy::Bad;
            else
                return fail("--autoplay-policy needs good, random or bad, not '" + v + "'");
        } else if (a == "--autoplay-watch-ads") {
            if (!value(v) || !ParseDouble(v, 0, 1, o.autoplayWatchAds))
                return fail("--autoplay-watch-ads needs a number from 0 to 1");
        } else if (a == "--width" || a == "--height") {
            if (!value(v) || !ParseInt(v, 64, 8192, n)) return fail(a + " needs a size in pixels from 64 to 8192");
            (a == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (!o.screenshot.empty() && o.frames < 0 && o.headless) return fail("--screenshot in a headless run needs --frames");
    // Below 1 covers both "off" (-1) and attract mode (0), neither of which has a number of runs.
    if (!o.report.empty() && o.autoplay < 1) return fail("--report goes with --autoplay N (runs per entry and policy)");
    if (o.reportScene >= 0 && o.report.empty()) return fail("--report-scene goes with --report");
    if (!o.record.empty() && !o.scenario.empty()) return fail("--record does not go with --scenario");
    if (!o.record.empty() && !o.scene.empty()) return fail("--record starts at the start-up scene, not with --scene");
    // Only -1 means that autoplay is off, so the bare `--autoplay` passes here.
    if ((!o.eventsOut.empty()) && o.scenario.empty() && o.autoplay < 0)
        return fail("--events goes with --scenario or --autoplay");
    // Scenarios and counted bot runs go headless even without `--headless`; attract mode (0)
    // leaves the flag as given.
    if (!o.scenario.empty() || o.autoplay > 0) o.headless = true;
    return {o, {}};
}

} // namespace app
