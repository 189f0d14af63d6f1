// A strict JSON reader for checking what the game writes: anything a lenient reader would let
// through (trailing commas, comments, bad escapes, stray text after the value, text that is not
// UTF-8, a key given twice) is refused, because the game's own writer must never produce it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // The value of a whole document, or nothing with a message (and byte offset) in `error`.
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool Bool() const { return boolean_; }
    double Number() const { return number_; }
    const std::string& String() const { return text_; }   // UTF-8
    const std::vector<JsonValue>& Items() const { return items_; }
    const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members_; }

    // A member of an object, or null when this is no object or has no such key.
    const JsonValue* Find(std::string_view key) const;
    // A value by a dotted path of keys and array indices ("player.x", "lifts.0.kind"), or null.
    const JsonValue* At(std::string_view path) const;

private:
    friend class JsonReader;
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0.0;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

// The state dump's values as the tests read them: a number or NaN, a text or "(missing)".
double DumpNumber(const JsonValue& dump, const char* path);
std::string DumpText(const JsonValue& dump, const char* path);
// The dump's texts are UTF-8: a u8"" literal as the bytes to compare them with.
std::string Utf8(std::u8string_view text);
