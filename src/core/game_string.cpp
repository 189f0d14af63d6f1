/*
 * Implements GameString on buffers from the gameStringAlloc and gameStringRealloc hooks, released
 * with free. Constructors size a buffer exactly from the length rules. Assign and Append grow
 * through Reserve only when the text plus its zero does not fit, so neither of them shrinks a
 * buffer. Both accept a text that points into the string's own buffer by recording its offset
 * before reallocating. A null buffer, left by a move or a failed allocation, reads as an empty
 * text with length 0.
 */
#include "core/game_string.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "core/core_state.h"

namespace {

// Room for the sign and all 19 digits of any long long, plus the zero.
constexpr size_t kNumberBytes = 24;

size_t LengthOf(const char* text) { return text ? std::strlen(text) : 0; }

// Bytes of `text` up to n or its zero, whichever comes first.
size_t BoundedLength(const char* text, size_t n) { return text ? strnlen(text, n) : 0; }

// Tells whether p points into the string's current buffer, so that a text taken from the string
// itself can be found again after a reallocation moves it.
bool Inside(const char* p, const char* buffer, size_t capacity) {
    return buffer && p >= buffer && p < buffer + capacity;
}

}  // namespace

GameString::GameString() {
    text_ = static_cast<char*>(gameStringAlloc(kDefaultCapacity));
    // Capacity stays 0 when the allocation fails, so a later Reserve starts over with
    // gameStringAlloc.
    capacity_ = text_ ? kDefaultCapacity : 0;
}

GameString::GameString(const char* text, int n) {
    if (!text) {
        text_ = static_cast<char*>(gameStringAlloc(kDefaultCapacity));
        capacity_ = text_ ? kDefaultCapacity : 0;
        return;
    }
    // The result is a 1-byte zeroed buffer.
    if (n < 0) {
        TakeExact("", 0);
        return;
    }
    if (n == 0) {
        TakeExact(text, std::strlen(text));
        return;
    }
    // Exactly n + 1 bytes even when the text is shorter: the rest stays zero.
    text_ = static_cast<char*>(gameStringAlloc(static_cast<size_t>(n) + 1));
    if (!text_) return;
    capacity_ = static_cast<size_t>(n) + 1;
    // For example, text "abc" with n 5 gives a 6-byte buffer holding abc and three zeros.
    std::memcpy(text_, text, BoundedLength(text, static_cast<size_t>(n)));
}

GameString::GameString(const GameString& other, int n) : GameString(other.Text(), n) {}

GameString::GameString(const GameString& other) : GameString(other.Text(), 0) {}

// The source is left with a null buffer and capacity 0, which Text and Length read as empty.
GameString::GameString(GameString&& other) noexcept : text_(other.text_), capacity_(other.capacity_) {
    other.text_ = nullptr;
    other.capacity_ = 0;
}

GameString& GameString::operator=(const GameString& other) {
    if (this != &other) Assign(other.Text());
    return *this;
}

GameString& GameString::operator=(GameString&& other) noexcept {
    if (this == &other) return *this;
    // The old buffer is freed before the source's buffer is taken over, so that buffer ends with
    // this single owner.
    std::free(text_);
    text_ = other.text_;
    capacity_ = other.capacity_;
    other.text_ = nullptr;
    other.capacity_ = 0;
    return *this;
}

GameString::~GameString() { std::free(text_); }

void GameString::TakeExact(const char* text, size_t n) {
    // gameStringAlloc zeroes the buffer, so byte n is already the terminating zero. On failure the
    // capacity stays 0.
    text_ = static_cast<char*>(gameStringAlloc(n + 1));
    if (!text_) return;
    capacity_ = n + 1;
    std::memcpy(text_, text, n);
}

int GameString::Reserve(size_t size) {
    // Size 0 releases the buffer, and the string then reads as empty.
    if (size == 0) {
        std::free(text_);
        text_ = nullptr;
        capacity_ = 0;
        return 1;
    }
    char* grown = text_ ? static_cast<char*>(gameStringRealloc(text_, size))
                        : static_cast<char*>(gameStringAlloc(size));
    // When gameStringRealloc fails, text_ still holds the old buffer and the old text.
    if (!grown) return 0;
    // Only the bytes past the old capacity are zeroed, because realloc leaves new bytes undefined.
    if (size > capacity_) std::memset(grown + capacity_, 0, size - capacity_);
    grown[size - 1] = '\0';   // a shrunken buffer still ends its text
    text_ = grown;
    capacity_ = size;
    return 1;
}

GameString& GameString::Assign(const char* text, int n) {
    // For example, Assign("hello", 3) copies "hel". An n of 0 or below copies the whole text, and
    // a null text copies nothing.
    if (n < 0) n = 0;
    size_t count = n == 0 ? LengthOf(text) : BoundedLength(text, static_cast<size_t>(n));
    // A text taken from this very buffer must survive a reallocation.
    size_t offset = Inside(text, text_, capacity_) ? static_cast<size_t>(text - text_) : 0;
    bool self = Inside(text, text_, capacity_);
    // For example, a 256-byte buffer takes any text up to 255 bytes in place, while a 300-byte
    // text reallocates to exactly 301.
    if (capacity_ < count + 1) {
        if (!Reserve(count + 1)) return *this;
        if (self) text = text_ + offset;
    }
    // memmove is used because a text from this buffer may overlap the destination.
    if (count > 0) std::memmove(text_, text, count);
    // Zeroes everything from the end of the text to the capacity, and this includes the
    // terminator.
    std::memset(text_ + count, 0, capacity_ - count);
    return *this;
}

GameString& GameString::Append(const char* text, int n) {
    // A null text or a negative n leaves the string unchanged.
    if (!text || n < 0) return *this;
    size_t count = n == 0 ? std::strlen(text) : BoundedLength(text, static_cast<size_t>(n));
    size_t length = static_cast<size_t>(Length());
    bool self = Inside(text, text_, capacity_);
    size_t offset = self ? static_cast<size_t>(text - text_) : 0;
    // For example, a length of 10 plus 5 bytes needs 16, so a smaller buffer reallocates to
    // exactly 16.
    if (capacity_ < length + count + 1) {
        if (!Reserve(length + count + 1)) return *this;
        if (self) text = text_ + offset;
    }
    std::memmove(text_ + length, text, count);
    text_[length + count] = '\0';
    return *this;
}

GameString& GameString::AppendNumber(long long value) {
    char digits[kNumberBytes] = {};
    // The last byte is held back for the zero. For example, -42 fills three bytes, and ptr then
    // points at digits + 3.
    auto result = std::to_chars(digits, digits + sizeof digits - 1, value);
    *result.ptr = '\0';
    return Append(digits);
}

// A negative pos shortens count by as much and starts at 0; a count of 0 or less, an empty text
// or a pos beyond the length give an empty string. Positions are bytes.
GameString GameString::Substring(int pos, int count) const {
    // For example, on "abcdef", Substring(-2, 5) becomes pos 0 and count 3, giving "abc", and
    // Substring(4, 10) clamps count to 2, giving "ef".
    int length = Length();
    if (pos < 0) {
        count += pos;
        pos = 0;
    }
    // An empty result is a default 256-byte buffer.
    if (count <= 0 || length == 0 || pos >= length) return GameString();
    if (count > length - pos) count = length - pos;
    return GameString(Text() + pos, count);
}

// The scan stops at the capacity, so a buffer with no zero in it is never read past its end.
int GameString::Length() const { return text_ ? static_cast<int>(strnlen(text_, capacity_)) : 0; }

const char* GameString::Text() const { return text_ ? text_ : ""; }

// A null text compares equal to an empty string.
bool GameString::operator==(const char* text) const { return std::strcmp(Text(), text ? text : "") == 0; }

namespace {

// Concatenation builds in a zeroed scratch buffer, then hands over an exact-size copy.
GameString Concatenate(const char* left, const char* right) {
    // For example, "ab" + "cde" fills 6 zeroed scratch bytes, and the result gets its own exact
    // 6-byte copy. If the scratch allocation fails, the result is a default empty string.
    size_t a = LengthOf(left);
    size_t b = LengthOf(right);
    char* scratch = static_cast<char*>(gameStringAlloc(a + b + 1));
    if (!scratch) return GameString();
    if (a) std::memcpy(scratch, left, a);
    if (b) std::memcpy(scratch + a, right, b);
    GameString result(scratch, 0);
    std::free(scratch);
    return result;
}

}  // namespace

GameString operator+(const GameString& left, const char* right) { return Concatenate(left.Text(), right); }
GameString operator+(const char* left, const GameString& right) { return Concatenate(left, right.Text()); }
GameString operator+(const GameString& left, const GameString& right) { return Concatenate(left.Text(), right.Text()); }
