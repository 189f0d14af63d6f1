// Integers appended to a file's bytes in the order its format asks for: WAV and BMP fields are
// little-endian, PNG's are big-endian.
#pragma once

#include <cstdint>
#include <vector>

void PutLe16(std::vector<uint8_t>& out, uint32_t value);
void PutLe32(std::vector<uint8_t>& out, uint32_t value);
void PutBe32(std::vector<uint8_t>& out, uint32_t value);
// A four-letter chunk name such as "RIFF" or "IHDR".
void PutTag(std::vector<uint8_t>& out, const char* tag);
