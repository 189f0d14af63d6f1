#include "json_value.h"

#include <cmath>

#include <charconv>
#include <cstdint>

namespace {

// Deep enough for any dump, shallow enough that a hostile document cannot exhaust the stack.
constexpr int kMaxDepth = 256;
// These are the UTF-16 surrogate ranges: high D800–DBFF and low DC00–DFFF; a code point from
// 0x10000 upward needs a pair.
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;
constexpr char32_t kSupplementaryFirst = 0x10000;
constexpr unsigned char kFirstPrintable = 0x20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Picks 1 to 4 bytes by range; for example U+00E9 is below 0x800, so it becomes
// 0xC0|(0xE9>>6)=0xC3 and then 0x80|(0xE9&0x3F)=0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < kSupplementaryFirst) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Bytes in the well-formed UTF-8 sequence starting at s[0] (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
size_t Utf8SequenceLength(std::string_view s) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    auto continuation = [&](size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < s.size() && byte(i) >= low && byte(i) <= high;
    };
    // s must be non-empty; String calls this only after checking that a byte remains.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    // The narrowed second-byte ranges exclude overlong forms (E0, F0), surrogates (ED) and values
    // past U+10FFFF (F4); leads C0, C1 and F5 upward fall through to 0.
    if (lead == 0xE0) return continuation(1, 0xA0) && continuation(2) ? 3 : 0;
    if (lead == 0xED) return continuation(1, 0x80, 0x9F) && continuation(2) ? 3 : 0;
    if (lead >= 0xE1 && lead <= 0xEF) return continuation(1) && continuation(2) ? 3 : 0;
    if (lead == 0xF0) return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    if (lead == 0xF4) return continuation(1, 0x80, 0x8F) && continuation(2) && continuation(3) ? 4 : 0;
    return 0;
}

}  // namespace

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Only whitespace may follow the value: for "1 2", Value stops at byte 1, SkipSpace reaches
    // byte 2, and the result is "text after the value at byte 2".
    std::optional<JsonValue> Document(std::string* error) {
        JsonValue value;
        SkipSpace();
        bool ok = Value(value, 0);
        if (ok) {
            SkipSpace();
            if (pos_ != text_.size()) ok = Fail("text after the value");
        }
        if (!ok) {
            if (error) *error = error_ + " at byte " + std::to_string(pos_);
            return std::nullopt;
        }
        return value;
    }

private:
    bool Fail(const char* what) {
        // Each caller returns false straight away, so the stored message and pos_ describe the
        // failure that stopped parsing.
        if (error_.empty()) error_ = what;
        return false;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // At the end Peek yields '\0', which matches no case, so Value reports "unexpected end";
    // String tests AtEnd first, so a cut-off string says "unterminated string".
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
    }

    bool Literal(std::string_view word) {
        // substr stops at the end of the text, so a truncated "tru" compares unequal and fails
        // without reading past the text.
        if (text_.substr(pos_, word.size()) != word) return Fail("unknown literal");
        pos_ += word.size();
        return true;
    }

    bool Value(JsonValue& v, int depth) {
        // The top value has depth 0, and each object or array passes depth+1 to its members.
        if (depth > kMaxDepth) return Fail("nested too deeply");
        switch (Peek()) {
        case '{': return Object(v, depth);
        case '[': return Array(v, depth);
        case '"':
            v.kind_ = JsonValue::Kind::String;
            return String(v.text_);
        case 't':
            v.kind_ = JsonValue::Kind::Bool;
            v.boolean_ = true;
            return Literal("true");
        case 'f':
            v.kind_ = JsonValue::Kind::Bool;
            v.boolean_ = false;
            return Literal("false");
        case 'n':
            v.kind_ = JsonValue::Kind::Null;
            return Literal("null");
        default:
            if (Peek() == '-' || IsDigit(Peek())) return Number(v);
            return Fail(AtEnd() ? "unexpected end" : "unexpected character");
        }
    }

    bool Object(JsonValue& v, int depth) {
        v.kind_ = JsonValue::Kind::Object;
        // Skips the opening brace that Value has already seen.
        ++pos_;
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (Peek() != '"') return Fail("expected a key");
            std::string key;
            if (!String(key)) return false;
            // Find scans the members parsed so far, so a repeated key is rejected.
            if (v.Find(key)) return Fail("a key given twice");
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':'");
            ++pos_;
            SkipSpace();
            JsonValue member;
            if (!Value(member, depth + 1)) return false;
            v.members_.emplace_back(std::move(key), std::move(member));
            SkipSpace();
            if (Peek() == '}') {
                ++pos_;
                return true;
            }
            // After a comma the loop requires a key, so {"a":1,} fails with "expected a key"; in
            // an array, [1,] reaches Value at ']' and fails there.
            if (Peek() != ',') return Fail("expected ',' or '}'");
            ++pos_;
        }
    }

    bool Array(JsonValue& v, int depth) {
        v.kind_ = JsonValue::Kind::Array;
        ++pos_;
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            JsonValue item;
            if (!Value(item, depth + 1)) return false;
            v.items_.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ']') {
                ++pos_;
                return true;
            }
            if (Peek() != ',') return Fail("expected ',' or ']'");
            ++pos_;
        }
    }

    // The grammar is checked here because from_chars alone would take "01", "1." or "+1".
    bool Number(JsonValue& v) {
        const size_t start = pos_;
        if (Peek() == '-') ++pos_;
        // A leading 0 stands alone: in "01" the number ends after the 0, and whatever parses next
        // fails on the 1.
        if (Peek() == '0') {
            ++pos_;
        } else if (IsDigit(Peek())) {
            while (IsDigit(Peek())) ++pos_;
        } else {
            return Fail("expected a digit");
        }
        if (Peek() == '.') {
            ++pos_;
            if (!IsDigit(Peek())) return Fail("expected a digit after '.'");
            while (IsDigit(Peek())) ++pos_;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!IsDigit(Peek())) return Fail("expected a digit in the exponent");
            while (IsDigit(Peek())) ++pos_;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // Parses only the span the grammar accepted, and fails if from_chars reports an error or
        // stops before the span's end.
        auto [end, ec] = std::from_chars(first, last, v.number_);
        if (ec != std::errc() || end != last) return Fail("number out of range");
        v.kind_ = JsonValue::Kind::Number;
        return true;
    }

    bool Hex4(char32_t& out) {
        // pos_ never passes the end, so the subtraction cannot wrap; four bytes must remain.
        if (text_.size() - pos_ < 4) return Fail("short \\u escape");
        unsigned value = 0;
        // Requiring end to sit four bytes on rejects an escape whose four characters are not all
        // hex digits.
        auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
        if (ec != std::errc() || end != text_.data() + pos_ + 4) return Fail("bad \\u escape");
        pos_ += 4;
        out = value;
        return true;
    }

    bool Escape(std::string& out) {
        const char c = Peek();
        ++pos_;
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return Fail("bad escape");
        }
        char32_t code = 0;
        if (!Hex4(code)) return false;
        // A low surrogate is accepted only as the second half of a pair.
        if (code >= kLowSurrogateFirst && code < kSurrogateEnd) return Fail("lone low surrogate");
        if (code >= kHighSurrogateFirst && code < kLowSurrogateFirst) {
            char32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") return Fail("lone high surrogate");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < kLowSurrogateFirst || low >= kSurrogateEnd) return Fail("lone high surrogate");
            code = kSupplementaryFirst + ((code - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst);
        }
        AppendUtf8(out, code);
        return true;
    }

    bool String(std::string& out) {
        ++pos_;
        for (;;) {
            if (AtEnd()) return Fail("unterminated string");
            const unsigned char c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++pos_;
                return true;
            }
            // Raw bytes below 0x20 must appear escaped; an escape such as \n is still accepted.
            if (c < kFirstPrintable) return Fail("control character in a string");
            if (c == '\\') {
                ++pos_;
                if (!Escape(out)) return false;
                continue;
            }
            // A multi-byte character is copied whole only when it is well-formed, so every string
            // in the tree is UTF-8.
            const size_t n = Utf8SequenceLength(text_.substr(pos_));
            if (n == 0) return Fail("not UTF-8");
            out.append(text_.substr(pos_, n));
            pos_ += n;
        }
    }

    // A view of the caller's text, which must outlive the reader; Parse uses the reader only
    // within its own call.
    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    return JsonReader(text).Document(error);
}

// Returns the first member with this name, and nullptr for any value that is not an object.
const JsonValue* JsonValue::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (const auto& [name, value] : members_) {
        if (name == key) return &value;
    }
    return nullptr;
}

// Each dot-separated step is an index when the current value is an array and a key otherwise:
// "a.2.b" takes key a, then item 2, then key b. An empty path returns this, a key that contains a
// dot cannot be reached, and any step that fails gives nullptr.
const JsonValue* JsonValue::At(std::string_view path) const {
    const JsonValue* v = this;
    while (v && !path.empty()) {
        const size_t dot = path.find('.');
        const std::string_view step = path.substr(0, dot);
        // With no dot left the path becomes empty, so the loop ends after this step.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (v->IsArray()) {
            size_t index = 0;
            auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
            if (ec != std::errc() || end != step.data() + step.size() || index >= v->items_.size()) return nullptr;
            v = &v->items_[index];
        } else {
            v = v->Find(step);
        }
    }
    return v;
}

double DumpNumber(const JsonValue& dump, const char* path) {
    const JsonValue* value = dump.At(path);
    // NaN compares unequal to every number, so an EXPECT_EQ on a missing or non-numeric value
    // fails.
    return value && value->IsNumber() ? value->Number() : std::nan("");
}

std::string DumpText(const JsonValue& dump, const char* path) {
    const JsonValue* value = dump.At(path);
    return value && value->IsString() ? value->String() : std::string("(missing)");
}

// Copies the char8_t bytes unchanged, so u8 literals can be compared with parsed strings.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }
