// Settings files in the INI format: a missing key reads as its default; writing a key replaces
// its value in place and keeps every other section, key and comment as it was; section and key
// names match without regard to the case of ASCII letters.
//
// Section and key names, values and paths are code page 932 bytes.
#pragma once

// What a settings file is to the reader: not there, one it reads, or one it refuses (larger than
// any settings file, not a regular file, unreadable, or not INI text), whose keys then all read
// as their defaults and which a write leaves alone.
constexpr int kProfileMissing = 0;
constexpr int kProfileReadable = 1;
constexpr int kProfileRefused = 2;
int ProfileFileState(const char* path);

// Copies the key's value (or the default when the file, section or key is missing) into `out`,
// cut to size - 1 bytes without splitting a two-byte character. Returns the bytes copied.
int ReadProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                      int size, const char* path);
// The value read as above, converted as a signed decimal integer from its leading digits:
// text that is not a number reads as 0.
int ReadProfileInt(const char* section, const char* key, const char* defaultValue, const char* path);
// Writes one key, creating the file and the section when missing. Returns 1, or 0 on failure
// (the old file is then left untouched).
int WriteProfileString(const char* section, const char* key, const char* value, const char* path);

struct ProfileEntry {
    const char* key;
    const char* value;
};
// Writes `count` keys of one section as one new file in the old one's place: a crash or a full
// disk leaves all of the old values or all of the new ones. Returns 1, or 0 on failure.
int WriteProfileStrings(const char* section, const ProfileEntry* entries, int count, const char* path);

// Converts like the profile reader does: optional blanks and sign, then digits up to the first
// other character; no digits gives 0, values beyond the int range saturate.
int LeadingInt(const char* text);
