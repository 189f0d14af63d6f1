/*
 * Writes pretty-printed JSON straight to the FILE as each call comes, with nothing buffered:
 * Separate writes the comma, line break, indent and key before each value, and first_ records
 * whether the current depth has had a value yet, so every Begin call must be matched by its End
 * call in order.
 */
#include "core/json_writer.h"

#include <cmath>

#include "platform/platform.h"

namespace {

constexpr int kTextBytes = 4096;
constexpr unsigned char kFirstPrintable = 0x20;

}  // namespace

void JsonWriter::Separate(const char* key) {
    // Every value after the first at a depth gets a comma; a new depth starts with first_ true, so
    // its first value gets none.
    if (!first_[depth_]) std::fputc(',', out_);
    first_[depth_] = false;
    std::fputc('\n', out_);
    for (int i = 0; i < depth_; ++i) std::fputs("  ", out_);
    if (key) {
        Escaped(key);
        std::fputs(": ", out_);
    }
}

void JsonWriter::Escaped(const char* text) {
    std::fputc('"', out_);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '"' || *p == '\\') {
            std::fputc('\\', out_);
            std::fputc(*p, out_);
        } else if (*p < kFirstPrintable) {
            std::fprintf(out_, "\\u%04x", *p);
        } else {
            std::fputc(*p, out_);
        }
    }
    std::fputc('"', out_);
}

void JsonWriter::BeginObject(const char* key) {
    // The root object without a key skips Separate, so the output starts with "{" rather than a
    // blank line.
    if (depth_ > 0 || key) Separate(key);
    std::fputc('{', out_);
    if (depth_ + 1 < kMaxDepth) first_[++depth_] = true;
}

void JsonWriter::EndObject() {
    --depth_;
    std::fputc('\n', out_);
    for (int i = 0; i < depth_; ++i) std::fputs("  ", out_);
    std::fputc('}', out_);
    if (depth_ == 0) std::fputc('\n', out_);
}

void JsonWriter::BeginArray(const char* key) {
    Separate(key);
    std::fputc('[', out_);
    if (depth_ + 1 < kMaxDepth) first_[++depth_] = true;
}

void JsonWriter::EndArray() {
    --depth_;
    std::fputc(']', out_);
}

void JsonWriter::Int(const char* key, long long value) {
    Separate(key);
    std::fprintf(out_, "%lld", value);
}

void JsonWriter::Double(const char* key, double value) {
    Separate(key);
    if (std::isfinite(value)) {
        // Seventeen significant digits read back as the same double; JSON has no NaN or infinity,
        // so those are written as null.
        std::fprintf(out_, "%.17g", value);
    } else {
        std::fputs("null", out_);
    }
}

void JsonWriter::String(const char* key, const char* utf8) {
    Separate(key);
    Escaped(utf8 ? utf8 : "");
}

void JsonWriter::GameText(const char* key, const char* cp932) {
    char utf8[kTextBytes];
    if (TextToUtf8(cp932 ? cp932 : "", utf8, sizeof utf8) < 0) utf8[0] = '\0';
    String(key, utf8);
}

void JsonWriter::IntArray(const char* key, const int* values, int count) {
    Separate(key);
    std::fputc('[', out_);
    for (int i = 0; i < count; ++i) std::fprintf(out_, i ? ", %d" : "%d", values[i]);
    std::fputc(']', out_);
}

void JsonWriter::Null(const char* key) {
    Separate(key);
    std::fputs("null", out_);
}
