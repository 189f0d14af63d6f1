// hngpack: packs a game directory into one archive file the game reads in its place, and looks
// inside such archives.
//
//   hngpack DIR [OUTPUT.hng]        packs DIR into DIR.hng (or OUTPUT.hng)
//   hngpack --list FILE.hng          prints each file: unpacked size, packed size (- if stored), path
//   hngpack --extract FILE.hng DIR   writes every file of the archive under DIR
//
// Archives are written in version 4 (packed sizes and the code page, 932), each file packed where
// that makes it smaller. The same directory always gives the same archive: names are sorted and
// every file time is one fixed time.
#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

#include "archive_contents.h"
#include "archive_writer.h"
#include "common/files.h"
#include "output_file.h"
#include "source_tree.h"

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
constexpr char kArchiveSuffix[] = ".hng";
constexpr size_t kMaxGrowth = 3;   // bytes of UTF-8 per byte of code page 932, at most
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

int Usage() {
    std::fprintf(stderr,
                 "usage: hngpack DIR [OUTPUT.hng]\n"
                 "       hngpack --list FILE.hng\n"
                 "       hngpack --extract FILE.hng DIR\n");
    return kExitUsage;
}

int Error(const std::string& message) {
    std::fprintf(stderr, "hngpack: %s\n", message.c_str());
    return kExitError;
}

bool ToUtf8(const std::string& cp932, std::string& utf8) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == kNoConverter) return false;
    std::string out(cp932.size() * kMaxGrowth + 1, '\0');
    char* in = const_cast<char*>(cp932.data());
    size_t inLeft = cp932.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    if (ok) utf8.assign(out.data(), static_cast<size_t>(dst - out.data()));
    return ok;
}

int Pack(std::string directory, std::string output) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    if (output.empty()) output = directory + kArchiveSuffix;
    ArchiveNode root;
    std::string error;
    if (!ReadSourceTree(directory, root, error)) return Error(error);
    std::vector<uint8_t> bytes;
    if (!WriteArchive(root, ArchiveOptions(), bytes, error)) return Error(directory + ": " + error);
    if (!WriteWholeFile(output, bytes)) return Error(output + ": cannot be written");
    return 0;
}

bool LoadArchive(const std::string& file, bool withBytes, ArchiveSummary& summary, std::string& error) {
    std::string raw;
    if (!ReadFileBytes(file, raw)) {
        error = file + ": cannot be read";
        return false;
    }
    if (ReadArchiveContents(std::vector<uint8_t>(raw.begin(), raw.end()), withBytes, summary, error)) return true;
    error = file + ": " + error;
    return false;
}

int List(const std::string& file) {
    ArchiveSummary summary;
    std::string error;
    if (!LoadArchive(file, false, summary, error)) return Error(error);
    std::printf("version %d, code page %d, %zu files\n", summary.version, summary.codePage, summary.files.size());
    for (const ArchivedItem& item : summary.files) {
        std::string shown;
        if (!ToUtf8(item.path, shown)) shown = "(a name with no UTF-8 form)";
        if (item.packedSize == kNotPacked) {
            std::printf("%10u %10s %s\n", item.size, "-", shown.c_str());
        } else {
            std::printf("%10u %10u %s\n", item.size, item.packedSize, shown.c_str());
        }
    }
    return 0;
}

// Whether every component of the path is a plain name: nothing the archive says may write
// outside the directory it is extracted into.
bool SafeRelativePath(const std::string& path) {
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

int Extract(const std::string& file, const std::string& directory) {
    ArchiveSummary summary;
    std::string error;
    if (!LoadArchive(file, true, summary, error)) return Error(error);
    for (const ArchivedItem& item : summary.files) {
        std::string relative;
        if (!ToUtf8(item.path, relative) || !SafeRelativePath(relative)) return Error(file + ": an unsafe name: " + relative);
        const std::string target = directory + "/" + relative;
        const size_t slash = target.rfind('/');
        if (!MakeDirectories(target.substr(0, slash)) || !WriteWholeFile(target, item.bytes)) {
            return Error(target + ": cannot be written");
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--list") return List(args[1]);
    if (args.size() == 3 && args[0] == "--extract") return Extract(args[1], args[2]);
    if (args.empty() || args.size() > 2 || args[0].rfind("--", 0) == 0) return Usage();
    return Pack(args[0], args.size() == 2 ? args[1] : "");
}
