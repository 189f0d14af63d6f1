// The game's own string: one owned, zero-terminated buffer of Shift-JIS bytes.
//
// Every path, every shown text and every name read from a file passes through it. Its growth
// rules are part of the game's behaviour (buffers are sized exactly and never shrink), so they
// are kept as they are even where a std::string would do.
#pragma once

#include <cstddef>

class GameString {
public:
    static constexpr size_t kDefaultCapacity = 256;

    GameString();
    // n = 0 copies the whole text into exactly strlen + 1 bytes; n > 0 copies at most n bytes
    // into exactly n + 1 bytes; n < 0 gives an empty string in a 1-byte buffer. A null text gives
    // the empty 256-byte buffer.
    GameString(const char* text, int n = 0);
    GameString(const GameString& other, int n);
    GameString(const GameString& other);
    GameString(GameString&& other) noexcept;
    GameString& operator=(const GameString& other);
    GameString& operator=(GameString&& other) noexcept;
    ~GameString();

    // Reallocates to exactly `size` bytes; 1 on success, 0 when memory ran out.
    int Reserve(size_t size);
    // Replaces the text with n bytes of `text` (n = 0: all of it). Grows to exactly n + 1 bytes
    // when too small; never shrinks; zero-fills the rest of the buffer.
    GameString& Assign(const char* text, int n = 0);
    // Appends at most n bytes (n = 0: all of it), growing to exactly length + n + 1 when needed.
    GameString& Append(const char* text, int n = 0);
    GameString& AppendNumber(long long value);
    // Bytes [pos, pos + count) of the text (see the rules in game_string.cpp).
    GameString Substring(int pos, int count) const;

    int Length() const;
    // The text; an empty text when the buffer is null, never a null pointer.
    const char* Text() const;
    size_t Capacity() const { return capacity_; }
    bool operator==(const char* text) const;

private:
    void TakeExact(const char* text, size_t n);

    char* text_ = nullptr;
    size_t capacity_ = 0;
};

GameString operator+(const GameString& left, const char* right);
GameString operator+(const char* left, const GameString& right);
GameString operator+(const GameString& left, const GameString& right);
