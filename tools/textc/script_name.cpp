/*
 * Reads a script's kind from its file name and checks that the rest of the name is one the game
 * can ask for. ClassifyScriptName refuses names with bytes outside printable ASCII or without a
 * .txt ending, then tries the prefixes in table order, and the first match fixes the kind. A boss
 * stem must be two digits; any other stem goes to IsEventPointStem, which splits it at its last
 * two dashes and checks the map, column and row.
 */
#include "script_name.h"

#include <cctype>

namespace {

struct KindPrefix {
    const char* prefix;
    ScriptKind kind;
};

constexpr KindPrefix kKindPrefixes[] = {
    {"[MSG] ", ScriptKind::kMessage},
    {"[MOVE] ", ScriptKind::kMove},
    {"[SHOP] ", ScriptKind::kShop},
    {"[BOSS] ", ScriptKind::kBoss},
};

constexpr const char* kExtension = ".txt";
constexpr size_t kMapNumberDigits = 2;
constexpr size_t kColumnDigits = 3;
constexpr size_t kRowDigits = 2;
constexpr size_t kBossDigits = 2;
constexpr int kLastRow = 14;

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

constexpr int kDecimalBase = 10;

// Callers have already checked for two digits: '07' gives 7, '14' gives 14.
int TwoDigitValue(const std::string& digits) { return (digits[0] - '0') * kDecimalBase + (digits[1] - '0'); }

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "MAP-CCC-RR": the map, the point's column in three digits and its row in two.
bool IsEventPointStem(const std::string& stem, std::string& error) {
    // For 'X01-012-07' the dashes sit at 7 and 3, giving map 'X01', column '012' and row '07'. Too
    // few dashes return false with `error` untouched.
    const size_t rowDash = stem.rfind('-');
    if (rowDash == std::string::npos || rowDash == 0) return false;
    const size_t columnDash = stem.rfind('-', rowDash - 1);
    if (columnDash == std::string::npos) return false;
    const std::string map = stem.substr(0, columnDash);
    const std::string column = stem.substr(columnDash + 1, rowDash - columnDash - 1);
    const std::string row = stem.substr(rowDash + 1);
    if (!IsMapName(map)) {
        error = "'" + map + "' is not a map name";
        return false;
    }
    if (column.size() != kColumnDigits || !AllDigits(column)) {
        error = "the column '" + column + "' must be three digits";
        return false;
    }
    // Two digits alone are not enough: '15' fails the cap at 14.
    if (row.size() != kRowDigits || !AllDigits(row) || TwoDigitValue(row) > kLastRow) {
        error = "the row '" + row + "' must be two digits from 00 to 14";
        return false;
    }
    return true;
}

}  // namespace

bool IsMapName(const std::string& name) {
    // At least one name character must come before the number: 'A07' passes, '07' fails.
    if (name.size() <= kMapNumberDigits) return false;
    for (char c : name) {
        if (!IsNameCharacter(c)) return false;
    }
    return AllDigits(name.substr(name.size() - kMapNumberDigits));
}

bool ClassifyScriptName(const std::string& fileName, ScriptKind& kind, std::string& error) {
    for (char c : fileName) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
            error = "a script's file name is plain ASCII";
            return false;
        }
    }
    const std::string extension = kExtension;
    // '.txt' alone is too short to hold a prefix.
    if (fileName.size() <= extension.size() || fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0) {
        error = "a script's file name ends in .txt";
        return false;
    }
    for (const KindPrefix& k : kKindPrefixes) {
        const std::string prefix = k.prefix;
        // Each prefix includes its trailing blank.
        if (fileName.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string stem = fileName.substr(prefix.size(), fileName.size() - prefix.size() - extension.size());
        // `kind` is set as soon as the prefix matches, even when the stem then fails.
        kind = k.kind;
        if (kind == ScriptKind::kBoss) {
            if (stem.size() == kBossDigits && AllDigits(stem)) return true;
            error = "a boss script is named [BOSS] NN.txt, NN the boss in two digits";
            return false;
        }
        if (IsEventPointStem(stem, error)) return true;
        // Gives the generic message only when IsEventPointStem gave no reason of its own.
        if (error.empty()) error = "an event point's script is named MAP-CCC-RR.txt after its kind";
        return false;
    }
    error = "a script's file name starts with [MSG], [MOVE], [SHOP] or [BOSS] and one blank";
    return false;
}
