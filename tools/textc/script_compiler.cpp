/*
 * Takes one script through four steps in order: the file name gives the kind, the bytes split into
 * LF lines, each line becomes code page 932, and the converted lines are checked against the
 * kind's rules. The first failure fills `error` and returns; `output` is rebuilt only when every
 * step passes.
 */
#include "script_compiler.h"

#include <vector>

#include "common/files.h"
#include "cp932.h"
#include "script_name.h"
#include "script_rules.h"
#include "source_text.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// Only '/' counts as a separator.
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string At(const std::string& path, int line) { return path + ":" + std::to_string(line) + ": "; }

}  // namespace

bool CompileScript(const std::string& sourcePath, std::string& output, std::string& error) {
    ScriptKind kind = ScriptKind::kMessage;
    std::string reason;
    if (!ClassifyScriptName(FileNameOf(sourcePath), kind, reason)) {
        error = sourcePath + ": " + reason;
        return false;
    }
    std::string bytes;
    if (!ReadFileBytes(sourcePath, bytes)) {
        error = sourcePath + ": cannot be read";
        return false;
    }
    std::vector<std::string> lines;
    int badLine = 0;
    if (!SplitSourceLines(bytes, lines, badLine, reason)) {
        error = At(sourcePath, badLine) + reason;
        return false;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string converted;
        std::string bad;
        if (!Utf8ToCp932(lines[i], converted, bad)) {
            error = At(sourcePath, static_cast<int>(i) + 1) + "code page 932 cannot hold " + bad;
            return false;
        }
        lines[i] = converted;
    }
    // The rules run after conversion because their byte limits count code page 932 bytes, not
    // UTF-8 bytes.
    if (!CheckScriptLines(kind, lines, badLine, reason)) {
        error = At(sourcePath, badLine) + reason;
        return false;
    }
    output.clear();
    // The last line also gets CR LF.
    for (const std::string& line : lines) output += line + kLineEnd;
    return true;
}
