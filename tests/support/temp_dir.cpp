/*
 * Creates a unique directory with mkdtemp and removes the whole tree on destruction. If mkdtemp
 * fails it falls back to /tmp itself, which the destructor then leaves alone. The file helpers
 * resolve '/'-separated relative paths against that directory.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
    char pattern[] = "/tmp/hoshinagi-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    // mkdtemp fills in the XXXXXX of the buffer in place. On failure path_ becomes "/tmp", the
    // value the destructor checks for.
    path_ = made ? made : "/tmp";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(path_) / relative;
    // Missing parent directories are created first, so a nested name like "a/b/c.txt" needs no
    // setup.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::Read(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::Exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::path(path_) / relative);
}
