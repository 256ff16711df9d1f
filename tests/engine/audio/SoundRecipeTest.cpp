/*
 * Checks how recipe text becomes a SoundRecipe: note names, layer fields, note patterns and
 * envelope levels on the good side, and on the other the log lines and leftovers for input that is
 * wrong. The error tests declare the expected line with ExpectErrorLine, then open a LogCapture,
 * and only then parse, so that the capture counts the lines of that one parse. Damage is contained
 * at three levels: an unknown key costs a warning, a bad layer costs that layer, and a
 * recipe-level fault or unreadable text leaves no layers.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/core/Log.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>

namespace engine {
namespace {

// Counts errors only, so a warning does not disturb the tests that expect exactly one error line.
int ErrorLines(const LogCapture& log) {
    int n = 0;
    for (const LogLine& l : log.Lines())
        n += l.level == LogLevel::Error;
    return n;
}

// Each semitone is a factor of 2^(1/12) away from A4 = 440 Hz. C4 lies nine semitones below, and
// 440 x 2^(-9/12) gives 261.626. The table also covers lower case, sharps and flats that name the
// same pitch, and a negative octave.
TEST(SoundRecipeTest, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* note;
        float hz;
    };
    const Case cases[] = {
        {"A4", 440.0f},   {"A5", 880.0f},    {"A3", 220.0f},    {"C4", 261.626f},
        {"c4", 261.626f}, {"C#4", 277.183f}, {"Db4", 277.183f}, {"Bb3", 233.082f},
        {"B3", 246.942f}, {"E6", 1318.51f},  {"C-1", 8.1758f},
    };
    for (const Case& c : cases) {
        auto hz = SoundRecipe::NoteFrequency(c.note);
        ASSERT_TRUE(hz.has_value()) << c.note;
        // The tolerance scales with the pitch, as a fixed one would be too loose for 8 Hz or too
        // tight for 1318 Hz. At 0.01 % it is far below a semitone, which is about 6 %.
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4f) << c.note;
    }
    // "x" and "." are valid in a note pattern but are not notes, so they are refused here along
    // with names that lack an octave or have too much after the letter.
    for (const char* bad : {"", "A", "H4", "A44", "Ax", "C#", "#4", "x", ".", "Cb#4"})
        EXPECT_FALSE(SoundRecipe::NoteFrequency(bad).has_value()) << bad;
}

// The first layer sets its fields by name; the second gets its timing from a note pattern and has
// no duration of its own.
TEST(SoundRecipeTest, ReadsEveryLayerField) {
    SoundRecipe r = SoundRecipe::FromText(R"({
        "volume": 0.5, "length": 2.5, "loop": true,
        "layers": [
          { "wave": "square", "start": 0.25, "duration": 1.5, "volume": 0.7, "duty": 0.3, "seed": 42,
            "frequency": { "from": 300, "to": 600, "curve": "linear" },
            "envelope": { "attack": 0.1, "decay": 0.2, "sustain": 0.4, "release": 0.3 },
            "vibrato": { "rate": 6, "depth": 0.5 },
            "arpeggio": { "semitones": [0, 4, 7], "step": 0.05 },
            "lowpass": 1200 },
          { "wave": "triangle", "notes": ["C5 - . x", "A4"], "step": 0.1, "gate": 0.5, "frequency": 100 }
        ]})",
                                          "test", "test.json");
    EXPECT_EQ(r.name, "test");
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
    EXPECT_FLOAT_EQ(r.length, 2.5f);
    EXPECT_TRUE(r.loop);
    ASSERT_EQ(r.layers.size(), 2u);

    const SoundLayer& a = r.layers[0];
    EXPECT_EQ(a.wave, Wave::Square);
    EXPECT_FLOAT_EQ(a.start, 0.25f);
    EXPECT_FLOAT_EQ(a.duration, 1.5f);
    EXPECT_FLOAT_EQ(a.volume, 0.7f);
    EXPECT_FLOAT_EQ(a.duty, 0.3f);
    EXPECT_EQ(a.seed, 42u);
    EXPECT_FLOAT_EQ(a.frequency.from, 300.0f);
    EXPECT_FLOAT_EQ(a.frequency.to, 600.0f);
    EXPECT_FALSE(a.frequency.exponential);
    EXPECT_FLOAT_EQ(a.envelope.attack, 0.1f);
    EXPECT_FLOAT_EQ(a.envelope.decay, 0.2f);
    EXPECT_FLOAT_EQ(a.envelope.sustain, 0.4f);
    EXPECT_FLOAT_EQ(a.envelope.release, 0.3f);
    EXPECT_FLOAT_EQ(a.vibrato.rate, 6.0f);
    EXPECT_FLOAT_EQ(a.vibrato.depth, 0.5f);
    EXPECT_EQ(a.arpeggio.semitones, (std::vector<float>{0, 4, 7}));
    EXPECT_FLOAT_EQ(a.arpeggio.step, 0.05f);
    // A plain number is shorthand for a sweep that does not move, so both ends get the same value.
    EXPECT_FLOAT_EQ(a.lowpass.from, 1200.0f);
    EXPECT_FLOAT_EQ(a.lowpass.to, 1200.0f);

    // "C5 - . x" + "A4": C5 held over two steps, a rest, a hit at the layer frequency, then A4.
    const SoundLayer& b = r.layers[1];
    // The duration follows from the pattern: four steps in the first string and one in the second,
    // each 0.1 s. The strings of the array are read as one continuous pattern.
    EXPECT_FLOAT_EQ(b.duration, 0.5f);
    ASSERT_EQ(b.notes.size(), 3u);
    EXPECT_FLOAT_EQ(b.notes[0].start, 0.0f);
    EXPECT_FLOAT_EQ(b.notes[0].length, 0.1f); // 2 steps x gate 0.5
    EXPECT_NEAR(b.notes[0].frequency, 523.251f, 0.01f);
    EXPECT_FLOAT_EQ(b.notes[1].start, 0.3f);
    // Zero marks a hit that has no pitch of its own and uses the layer's frequency.
    EXPECT_FLOAT_EQ(b.notes[1].frequency, 0.0f);
    EXPECT_FLOAT_EQ(b.notes[2].start, 0.4f);
    EXPECT_FLOAT_EQ(b.notes[2].length, 0.05f);
    EXPECT_FLOAT_EQ(b.notes[2].frequency, 440.0f);
}

// Each case has one bad field: exactly one error line names the file and the JSON path, and the
// bad layer (or for recipe-level faults, the whole sound) is dropped while good layers stay.
TEST(SoundRecipeTest, BadFieldLogsOneLineWithPathAndDropsOnlyWhatIsBad) {
    const char* good = R"({ "wave": "sine", "frequency": 440, "duration": 0.1 })";
    struct Case {
        std::string json;
        std::string path;
        size_t layersLeft;
    };
    // The good layer always goes first, so the faulty one is at index 1 in each reported path, and
    // one layer is left once it is dropped.
    auto withBadLayer = [&](const std::string& bad) {
        return std::string(R"({"layers": [)") + good + "," + bad + "]}";
    };
    // Most cases have one wrong or missing field, and the path points at it even when it is
    // absent. With "start" 59 and "duration" 5 the fault lies in the two together, so the path is
    // the layer itself. A pattern that opens with "-" fails because there is no note to hold yet,
    // and "x" needs a layer frequency to play.
    const Case cases[] = {
        {withBadLayer(R"({ "wave": "sinus", "frequency": 440, "duration": 0.1 })"), "/layers/1/wave", 1},
        {withBadLayer(R"({ "frequency": 440, "duration": 0.1 })"), "/layers/1/wave", 1},
        {withBadLayer(R"({ "wave": "sine", "frequency": "high", "duration": 0.1 })"), "/layers/1/frequency",
         1},
        {withBadLayer(R"({ "wave": "sine", "frequency": -5, "duration": 0.1 })"), "/layers/1/frequency", 1},
        {withBadLayer(R"({ "wave": "sine", "frequency": { "to": 300 }, "duration": 0.1 })"),
         "/layers/1/frequency/from", 1},
        {withBadLayer(R"({ "wave": "sine", "frequency": { "from": 200, "curve": "log" }, "duration": 0.1 })"),
         "/layers/1/frequency/curve", 1},
        {withBadLayer(R"({ "wave": "sine", "frequency": 440 })"), "/layers/1/duration", 1},
        {withBadLayer(R"({ "wave": "sine", "frequency": 440, "duration": -1 })"), "/layers/1/duration", 1},
        {withBadLayer(R"({ "wave": "sine", "duration": 0.1 })"), "/layers/1/frequency", 1},
        {withBadLayer(R"({ "wave": "sine", "frequency": 440, "duration": 1e9 })"), "/layers/1/duration", 1},
        {withBadLayer(R"({ "wave": "sine", "frequency": 440, "start": 59, "duration": 5 })"), "/layers/1", 1},
        {withBadLayer(
             R"({ "wave": "sine", "frequency": 440, "duration": 0.1, "envelope": { "sustain": 2 } })"),
         "/layers/1/envelope/sustain", 1},
        {withBadLayer(R"({ "wave": "sine", "frequency": 440, "duration": 0.1, "envelope": 3 })"),
         "/layers/1/envelope", 1},
        {withBadLayer(
             R"({ "wave": "sine", "frequency": 440, "duration": 0.1, "arpeggio": { "semitones": [0, "x"], "step": 0.1 } })"),
         "/layers/1/arpeggio/semitones/1", 1},
        {withBadLayer(
             R"({ "wave": "sine", "frequency": 440, "duration": 0.1, "arpeggio": { "semitones": [0, 7] } })"),
         "/layers/1/arpeggio/step", 1},
        {withBadLayer(R"({ "wave": "square", "notes": "C5 H9", "step": 0.1 })"), "/layers/1/notes", 1},
        {withBadLayer(R"({ "wave": "square", "notes": "- C5", "step": 0.1 })"), "/layers/1/notes", 1},
        {withBadLayer(R"({ "wave": "square", "notes": "C5 E5" })"), "/layers/1/step", 1},
        {withBadLayer(R"({ "wave": "square", "notes": "   ", "step": 0.1 })"), "/layers/1/notes", 1},
        {withBadLayer(R"({ "wave": "square", "notes": ["C5", 7], "step": 0.1 })"), "/layers/1/notes/1", 1},
        {withBadLayer(R"({ "wave": "square", "notes": "x . x", "step": 0.1 })"), "/layers/1/frequency", 1},
        {withBadLayer(R"("not a layer")"), "/layers/1", 1},
        {std::string(R"({"volume": "loud", "layers": [)") + good + "]}", "/volume", 0},
        {std::string(R"({"loop": 1, "layers": [)") + good + "]}", "/loop", 0},
        {R"({"layers": {}})", "/layers", 0},
        {R"({"layers": []})", "/layers", 0},
        {R"({"volume": 1})", "/layers", 0},
        {R"([1, 2])", "/", 0},
    };
    // Declared once per distinct path: each expected line is then required at least once.
    std::set<std::string> paths;
    // Several cases share a path such as /layers/1/wave, and the set reduces them to one
    // declaration each.
    for (const Case& c : cases)
        paths.insert(c.path);
    // The closing colon matters: without it, "/layers/1" would also match a line about
    // "/layers/1/wave".
    for (const std::string& path : paths)
        test::ExpectErrorLine("bad.json: " + path + ":");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case starts the counts at zero, so one case's error cannot be
        // credited to another.
        LogCapture log;
        SoundRecipe r = SoundRecipe::FromText(c.json, "bad", "sounds/bad.json");
        EXPECT_EQ(ErrorLines(log), 1);
        EXPECT_EQ(log.Count("sounds/bad.json: " + c.path + ":"), 1);
        EXPECT_EQ(r.layers.size(), c.layersLeft);
        EXPECT_EQ(r.name, "bad");
    }
}

// The misspelt key leaves the real one unset, so attack must keep the default of a fresh Envelope.
// The warning still gives the full path, so the typo can be found.
TEST(SoundRecipeTest, UnknownKeyWarnsButKeepsTheLayer) {
    LogCapture log;
    SoundRecipe r = SoundRecipe::FromText(
        R"({"layers": [{ "wave": "sine", "frequency": 440, "duration": 0.1, "envelope": { "atack": 0.5 } }]})",
        "typo", "typo.json");
    ASSERT_EQ(r.layers.size(), 1u);
    EXPECT_FLOAT_EQ(r.layers[0].envelope.attack, Envelope{}.attack);
    EXPECT_EQ(log.Count("typo.json: /layers/0/envelope/atack: unknown key"), 1);
    EXPECT_EQ(ErrorLines(log), 0);
}

// In both cases the caller gets a usable recipe with no layers instead of a failure. With LoadFile
// the name comes from the file name without folder or extension, even though the file cannot be
// read.
TEST(SoundRecipeTest, UnparsableOrMissingFileIsSilentWithOneLine) {
    {
        test::ExpectErrorLine("broken.json: not valid JSON");
        LogCapture log;
        SoundRecipe r = SoundRecipe::FromText(R"({"layers": [ {"wave": )", "broken", "broken.json");
        EXPECT_TRUE(r.layers.empty());
        EXPECT_EQ(ErrorLines(log), 1);
    }
    {
        const std::string path = "/nonexistent-folder/whistle.json";
        test::ExpectErrorLine(path + ": cannot read the file");
        LogCapture log;
        SoundRecipe r = SoundRecipe::LoadFile(path);
        EXPECT_EQ(r.name, "whistle");
        EXPECT_TRUE(r.layers.empty());
        EXPECT_EQ(ErrorLines(log), 1);
    }
}

// Here the parser rejects the text as a whole, so no layers survive, not even those before the
// fault. The message must still give the reason.
TEST(SoundRecipeTest, TextTheParserRefusesIsSilentWithOneLineNamingWhy) {
    struct Case {
        std::string text;
        const char* error;
    };
    // 1e999 and a number of 400 digits both exceed the range of a double, which ends near 1.8e308.
    // The 100000 nested brackets must end in the depth message rather than exhaust the stack.
    const std::vector<Case> cases = {
        {R"({"layers": [{"wave": "sine", "frequency": 1e999, "duration": 0.1}]})",
         "odd.json: a number out of range: number overflow parsing '1e999'"},
        {R"({"layers": [{"wave": "sine", "frequency": )" + std::string(400, '4') + "}]}", "odd.json: a number out of range"},
        {R"({"layers": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "odd.json: nested deeper than 512 levels at layers[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        test::ExpectErrorLine(c.error);
        LogCapture log;
        SoundRecipe r = SoundRecipe::FromText(c.text, "odd", "odd.json");
        EXPECT_TRUE(r.layers.empty());
        EXPECT_EQ(ErrorLines(log), 1);
    }
}

// The tone lasts 0.5 s including its release, which therefore runs from 0.4 to 0.5. At 0.15 the
// level is halfway down from 1 to the sustain of 0.5, so 0.75; at 0.45 the release has halved the
// 0.5 to 0.25. Before the start and after the end it is 0.
TEST(SoundRecipeTest, EnvelopeStagesAndEnd) {
    const Envelope e{0.1f, 0.1f, 0.5f, 0.1f};
    struct Case {
        float t;
        float level;
    };
    const Case cases[] = {{0.0f, 0.0f},   {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.3f, 0.5f},
                          {0.45f, 0.25f}, {0.5f, 0.0f},  {0.7f, 0.0f}, {-0.1f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(e.LevelAt(c.t, 0.5f), c.level, 1e-5f) << "t=" << c.t;
    // A tone shorter than its stages still rises and falls continuously, never above full level.
    const Envelope slow{0.3f, 0.0f, 1.0f, 0.3f};
    // Starting from 0 makes the first level count as a step too, so the tone may not begin with a
    // jump. Attack and release ask for 0.6 s in a tone of 0.2 s, yet no millisecond may change the
    // level by 0.02 or more.
    float previous = 0.0f;
    for (float t = 0.0f; t < 0.2f; t += 0.001f) {
        float level = slow.LevelAt(t, 0.2f);
        EXPECT_LE(level, 1.0f);
        EXPECT_LT(std::fabs(level - previous), 0.02f) << "t=" << t;
        previous = level;
    }
}

} // namespace
} // namespace engine
