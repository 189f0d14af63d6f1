// The strict reader the harness tests check the state dump with: if it let malformed text
// through, a fault in the game's JSON writer would go unseen.
#include <gtest/gtest.h>

#include <string>

#include "../support/json_value.h"

namespace {

// The sources are compiled for code page 932, so UTF-8 expectations are spelled in bytes.
const std::string kUtf8Hoshi = "\xE3\x81\xBB\xE3\x81\x97";     // ほし
const std::string kUtf8Clef = "\xF0\x9D\x84\x9E";              // U+1D11E

TEST(JsonValue, ReadsEveryKindAndFindsValuesByPath) {
    const std::string text =
        "{\n  \"frame\": 120,\n  \"scene\": -0,\n  \"ratio\": 2.5e-1,\n  \"on\": true,\n  \"off\": false,\n"
        "  \"none\": null,\n  \"name\": \"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9\\ud834\\udd1e\",\n"
        "  \"raw\": \"" + kUtf8Hoshi + "\",\n"
        "  \"player\": {\"x\": 160, \"shots\": [], \"lifts\": [{\"kind\": 3}, {\"kind\": 4}]},\n"
        "  \"empty\": {}\n}\n";
    std::string error;
    std::optional<JsonValue> doc = JsonValue::Parse(text, &error);
    ASSERT_TRUE(doc) << error;
    ASSERT_TRUE(doc->IsObject());
    EXPECT_EQ(doc->Members().size(), 10u);
    EXPECT_EQ(doc->Members()[0].first, "frame");   // document order is kept

    struct NumberCase {
        const char* path;
        double value;
    };
    const NumberCase numbers[] = {
        {"frame", 120}, {"scene", 0}, {"ratio", 0.25}, {"player.x", 160},
        {"player.lifts.0.kind", 3}, {"player.lifts.1.kind", 4},
    };
    for (const NumberCase& c : numbers) {
        const JsonValue* v = doc->At(c.path);
        ASSERT_TRUE(v && v->IsNumber()) << c.path;
        EXPECT_EQ(v->Number(), c.value) << c.path;
    }
    EXPECT_TRUE(doc->At("on")->Bool());
    EXPECT_TRUE(doc->At("off")->IsBool());
    EXPECT_FALSE(doc->At("off")->Bool());
    EXPECT_TRUE(doc->At("none")->IsNull());
    EXPECT_EQ(doc->At("name")->String(), "a\"b\\c/d\b\f\n\r\t\xC3\xA9" + kUtf8Clef);
    EXPECT_EQ(doc->At("raw")->String(), kUtf8Hoshi);
    EXPECT_TRUE(doc->At("player.shots")->IsArray());
    EXPECT_TRUE(doc->At("player.shots")->Items().empty());
    EXPECT_TRUE(doc->At("empty")->IsObject());

    const char* missing[] = {"nothing", "player.y", "player.lifts.2", "player.lifts.x", "frame.x", "player.lifts.-1"};
    for (const char* path : missing) EXPECT_EQ(doc->At(path), nullptr) << path;
}

TEST(JsonValue, RefusesWhatIsNotStrictJson) {
    constexpr size_t kTooDeep = 300;
    const std::string deep = std::string(kTooDeep, '[') + std::string(kTooDeep, ']');
    const std::string cases[] = {
        "",
        "   ",
        "{\"a\": 1,}",              // trailing comma in an object
        "[1, 2,]",                  // trailing comma in an array
        "[1 2]",
        "{\"a\" 1}",
        "{a: 1}",
        "{\"a\": 1} x",             // garbage after the value
        "{\"a\": 1}{}",
        "{\"a\": 1, \"a\": 2}",     // a key twice
        "[01]", "[1.]", "[.5]", "[+1]", "[-]", "[1e]", "[0x10]", "[1e999]",
        "[NaN]", "[Infinity]", "[tru]", "[nul]", "[True]",
        "[\"unterminated]",
        "[\"tab\tinside\"]",        // raw control character
        "[\"\\x41\"]", "[\"\\u12\"]", "[\"\\u12G4\"]",
        "[\"\\ud834\"]",            // lone high surrogate
        "[\"\\udd1e\"]",            // lone low surrogate
        "[\"\\ud834\\u0041\"]",
        "[\"\x82\xD9\"]",           // code page 932 bytes, not UTF-8
        "[\"\xC0\xAF\"]",           // overlong form
        "[\"\xED\xA0\x80\"]",       // encoded surrogate
        "[\"\xE3\x81\"]",           // cut short
        "// comment\n{}",
        "{\"a\": 1 /* no */}",
        deep,                       // well formed, but past the reader's depth limit
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(text, &error)) << "accepted: " << text;
        EXPECT_NE(error.find(" at byte "), std::string::npos) << text;
    }
    EXPECT_TRUE(JsonValue::Parse(" \t\r\n[ ]\n"));
    EXPECT_TRUE(JsonValue::Parse("0"));
}

}  // namespace
