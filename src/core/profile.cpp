#include "core/profile.h"

// Byte mode: names and values stay code page 932 bytes, nothing is converted.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/safe_write.h"
#include "platform/platform.h"

namespace {


unsigned char FoldAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

// Orders names as the settings files match them: ASCII letters without regard to case,
// two-byte characters byte for byte (their second byte may look like a letter and must not be
// folded).
struct ProfileNameLess {
    bool operator()(const char* left, const char* right) const {
        const unsigned char* a = reinterpret_cast<const unsigned char*>(left);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(right);
        for (;;) {
            if (*a == 0 || *b == 0) return *a == 0 && *b != 0;
            if (IsShiftJisLeadByte(*a) && IsShiftJisLeadByte(*b) && a[1] != 0 && b[1] != 0) {
                if (a[0] != b[0]) return a[0] < b[0];
                if (a[1] != b[1]) return a[1] < b[1];
                a += 2;
                b += 2;
                continue;
            }
            unsigned char x = FoldAscii(*a), y = FoldAscii(*b);
            if (x != y) return x < y;
            ++a;
            ++b;
        }
    }
};

using Profile = CSimpleIniTempl<char, ProfileNameLess, SI_ConvertA<char>>;

// Far beyond any settings file the game or a player writes. A larger file is not one of ours: it
// is refused rather than read whole into memory, and a write then leaves it alone.
constexpr size_t kMaxProfileBytes = size_t{1} << 20;
constexpr size_t kReadChunkBytes = 4096;

enum class Loaded { Yes, Missing, Refused };

// The file's bytes, at most kMaxProfileBytes of them; false when it is longer or will not read.
bool ReadBounded(FILE* f, std::string& bytes) {
    char chunk[kReadChunkBytes];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        if (bytes.size() + n > kMaxProfileBytes) return false;
        bytes.append(chunk, n);
    }
    return std::ferror(f) == 0;
}

// The file's bytes, and its system path in `systemPath`.
Loaded ReadProfileFile(const char* path, std::string& systemPath, std::string& bytes) {
    char buf[kMaxPathBytes];
    if (GamePathToSystem(path, buf, sizeof buf) < 0) return Loaded::Refused;
    systemPath = buf;
    FILE* f = OpenRegularFile(buf);
    if (!f) return errno == ENOENT ? Loaded::Missing : Loaded::Refused;
    const bool read = ReadBounded(f, bytes);
    std::fclose(f);
    return read ? Loaded::Yes : Loaded::Refused;
}

Loaded Load(Profile& ini, const char* path, std::string& systemPath) {
    std::string bytes;
    const Loaded file = ReadProfileFile(path, systemPath, bytes);
    if (file != Loaded::Yes) return file;
    return ini.LoadData(bytes.data(), bytes.size()) >= 0 ? Loaded::Yes : Loaded::Refused;
}

// The settings are read a key at a time, each read opening the file as it stands then; the file
// is parsed again only when its bytes changed, not once a key.
struct ParsedProfile {
    std::string systemPath;
    std::string bytes;
    Profile ini;
    bool valid = false;
};

ParsedProfile& LastParsed() {
    static ParsedProfile parsed;
    return parsed;
}

const Profile* LoadForReading(const char* path) {
    std::string systemPath;
    std::string bytes;
    if (ReadProfileFile(path, systemPath, bytes) != Loaded::Yes) return nullptr;
    ParsedProfile& last = LastParsed();
    if (last.valid && last.systemPath == systemPath && last.bytes == bytes) return &last.ini;
    last.valid = false;
    last.ini.Reset();
    if (last.ini.LoadData(bytes.data(), bytes.size()) < 0) return nullptr;
    last.systemPath = std::move(systemPath);
    last.bytes = std::move(bytes);
    last.valid = true;
    return &last.ini;
}

// Quotes around a whole value are not part of it: "a b" and a b read alike.
std::string Unquote(const char* value) {
    size_t n = std::strlen(value);
    if (n >= 2 && (value[0] == '"' || value[0] == '\'') && value[n - 1] == value[0]) return std::string(value + 1, n - 2);
    return value;
}

int CopyBounded(const std::string& value, char* out, int size) {
    if (!out || size <= 0) return 0;
    size_t limit = static_cast<size_t>(size) - 1;
    size_t n = 0;
    while (n < value.size() && n < limit) {
        size_t step = IsShiftJisLeadByte(static_cast<unsigned char>(value[n])) ? 2 : 1;
        if (n + step > limit || n + step > value.size()) break;
        n += step;
    }
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

// The line ending a file already uses, so that a write keeps one kind in the file: CR LF unless
// its first line ends with a bare LF. A new file gets CR LF, like every text file of the game.
bool UsesCrLf(const std::string& systemPath) {
    FILE* f = OpenRegularFile(systemPath.c_str());
    if (!f) return true;
    int previous = 0;
    int c = 0;
    while ((c = std::fgetc(f)) != EOF && c != '\n') previous = c;
    std::fclose(f);
    return c == EOF || previous == '\r';
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

}  // namespace

int LeadingInt(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    const char* end = p;
    while (*end >= '0' && *end <= '9') ++end;
    if (end == p) return 0;
    long long value = 0;
    auto result = std::from_chars(p, end, value);
    if (result.ec == std::errc::result_out_of_range || value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    return static_cast<int>(negative ? -value : value);
}

int ProfileFileState(const char* path) {
    std::string systemPath;
    std::string bytes;
    const Loaded file = ReadProfileFile(path, systemPath, bytes);
    if (file == Loaded::Missing) return kProfileMissing;
    if (file == Loaded::Refused) return kProfileRefused;
    return LoadForReading(path) ? kProfileReadable : kProfileRefused;
}

int ReadProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                      int size, const char* path) {
    const Profile* ini = LoadForReading(path);
    const char* value = ini ? ini->GetValue(section, key, nullptr) : nullptr;
    return CopyBounded(value ? Unquote(value) : std::string(defaultValue ? defaultValue : ""), out, size);
}

int ReadProfileInt(const char* section, const char* key, const char* defaultValue, const char* path) {
    constexpr int kValueBytes = 256;
    char buf[kValueBytes];
    ReadProfileString(section, key, defaultValue, buf, sizeof buf, path);
    return LeadingInt(buf);
}

int WriteProfileString(const char* section, const char* key, const char* value, const char* path) {
    const ProfileEntry entry{key, value};
    return WriteProfileStrings(section, &entry, 1, path);
}

int WriteProfileStrings(const char* section, const ProfileEntry* entries, int count, const char* path) {
    if (!entries || count < 0) return 0;
    Profile ini;
    std::string systemPath;
    // A file that is there but will not read is kept as it is: rewriting it would lose every key.
    if (Load(ini, path, systemPath) == Loaded::Refused) return 0;
    ini.SetSpaces(false);   // "key=value", with no blanks around the sign
    for (int i = 0; i < count; ++i) {
        const char* value = entries[i].value;
        if (ini.SetValue(section, entries[i].key, value ? value : "") < 0) return 0;
    }
    std::string data;
    if (ini.Save(data) < 0) return 0;
    if (UsesCrLf(systemPath)) data = WithCrLf(data);
    // A settings file cut short by a crash or a full disk would lose every key, not just these.
    return SafeWriteFile(path, data.data(), static_cast<int64_t>(data.size()));
}
