// A small JSON writer for the harness's state dump. Strings given to it are UTF-8.
#pragma once

#include <cstdio>

class JsonWriter {
public:
    explicit JsonWriter(FILE* out) : out_(out) {}

    void BeginObject(const char* key = nullptr);
    void EndObject();
    void BeginArray(const char* key = nullptr);
    void EndArray();
    void Int(const char* key, long long value);
    void Double(const char* key, double value);
    void String(const char* key, const char* utf8);
    // A code page 932 text, converted for the file.
    void GameText(const char* key, const char* cp932);
    void IntArray(const char* key, const int* values, int count);
    void Null(const char* key);

private:
    void Separate(const char* key);
    void Escaped(const char* text);

    static constexpr int kMaxDepth = 32;
    FILE* out_;
    bool first_[kMaxDepth] = {true};
    int depth_ = 0;
};
