// textc: turns a text script from its readable source (content/text/*.txt: UTF-8, LF line ends)
// into the file the game reads from its text directory (code page 932, CR LF line ends), and
// refuses any script the game would cut, misread or not find.
//
//   textc SOURCE.txt OUTPUT.txt
//
// The source's file name says the kind of script; the output is written only when the whole
// script is sound.
#include <cstdio>
#include <string>

#include "common/files.h"
#include "script_compiler.h"

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

int Error(const std::string& message) {
    std::fprintf(stderr, "textc: %s\n", message.c_str());
    return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kArguments = 3;
    if (argc != kArguments) {
        std::fprintf(stderr, "usage: textc SOURCE.txt OUTPUT.txt\n");
        return kExitUsage;
    }
    const std::string source = argv[1];
    const std::string output = argv[2];
    std::string text;
    std::string error;
    if (!CompileScript(source, text, error)) {
        // A refused script leaves no file behind that the game could still read.
        std::remove(output.c_str());
        return Error(error);
    }
    if (!WriteFileBytes(output, reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
        return Error(output + ": cannot be written");
    }
    return 0;
}
