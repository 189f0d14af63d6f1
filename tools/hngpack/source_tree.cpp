// Reading a directory into an archive tree: see source_tree.h.
#include "source_tree.h"

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxDepth = 64;   // deeper than any game directory; stops a loop of links
// Output room per byte of UTF-8 input, plus one byte.
constexpr size_t kMaxGrowth = 2;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// True only with the whole name converted; false when iconv lacks the conversion or any input is
// left, such as a character code page 932 has no form for.
bool ToCp932(const std::string& utf8, std::string& cp932) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == kNoConverter) return false;
    std::string out(utf8.size() * kMaxGrowth + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    if (ok) cp932.assign(out.data(), static_cast<size_t>(dst - out.data()));
    return ok;
}

// Appends each file and subdirectory of `path` to `node`, recursing with depth + 1; a directory at
// depth 65 stops the walk.
bool ReadDirectory(const fs::path& path, int depth, ArchiveNode& node, std::string& error) {
    if (depth > kMaxDepth) {
        error = path.string() + ": directories nested too deep (a loop of links?)";
        return false;
    }
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) {
        error = path.string() + ": cannot be listed";
        return false;
    }
    for (const fs::directory_entry& entry : it) {
        ArchiveNode child;
        if (!ToCp932(entry.path().filename().string(), child.name)) {
            error = entry.path().string() + ": the name has no code page 932 form";
            return false;
        }
        // Both checks follow symbolic links; on an error both are false and the entry is skipped
        // as neither.
        if (entry.is_directory(ec)) {
            child.directory = true;
            if (!ReadDirectory(entry.path(), depth + 1, child, error)) return false;
        } else if (entry.is_regular_file(ec)) {
            std::string bytes;
            if (!ReadFileBytes(entry.path().string(), bytes)) {
                error = entry.path().string() + ": cannot be read";
                return false;
            }
            child.bytes.assign(bytes.begin(), bytes.end());
        } else {
            continue;
        }
        node.children.push_back(std::move(child));
    }
    // Directory listing order is unspecified; sorting by name bytes makes the archive the same on
    // every run.
    std::sort(node.children.begin(), node.children.end(),
              [](const ArchiveNode& a, const ArchiveNode& b) { return a.name < b.name; });
    return true;
}

}  // namespace

bool ReadSourceTree(const std::string& directory, ArchiveNode& root, std::string& error) {
    // Reset first, so nothing of an earlier tree in `root` survives.
    root = ArchiveNode();
    root.directory = true;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        error = directory + ": not a directory";
        return false;
    }
    return ReadDirectory(directory, 0, root, error);
}
