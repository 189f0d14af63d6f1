/*
 * Checks a script's converted lines against what the game reads for its kind. CheckScriptLines
 * refuses any line over kMaxLineBytes whatever the kind, then hands a Checker to the kind's own
 * check; message and boss scripts share one. The Checker holds references to the lines and to the
 * caller's badLine and error, so Fail writes the 1-based line and the reason straight back and
 * returns false.
 */
#include "script_rules.h"

#include "common/fields.h"

namespace {

constexpr int kLastColumn = 999;
constexpr int kLastRow = 14;
constexpr const char* kSameMap = "-";
constexpr const char* kNoPicture = "-";

// Goods g starts at 3 + 4g with its note, then its code, price and stock: goods 2 starts at index
// 11, and its price is at 13.
constexpr size_t kShopHeaderLines = 3;
constexpr size_t kGoods = 4;
constexpr size_t kLinesPerGoods = 4;
constexpr size_t kCodeOffset = 1;
constexpr size_t kPriceOffset = 2;
constexpr size_t kStockOffset = 3;
constexpr int kMaxPrice = 9999;            // coins never exceed it, so no dearer goods can be bought
constexpr int kUnlimitedStock = -1;
// Stock numbers 0 to 99 index the stockUsed table in CheckShop.
constexpr int kLastStockNumber = 99;

// The item codes the shop has a name and a description for.
struct CodeRange {
    int first;
    int last;
};
constexpr int kLastGoodsCode = 30;
// Codes 23 to 26 pass the 0..30 range check yet are refused as not sold.
constexpr CodeRange kGoodsCodes[] = {{8, 22}, {27, kLastGoodsCode}};

struct Checker {
    const std::vector<std::string>& lines;
    int& badLine;
    std::string& error;

    bool Fail(size_t index, const std::string& message) const {
        badLine = static_cast<int>(index) + 1;
        error = message;
        return false;
    }

    // Both bounds are inclusive: for a row, 14 passes and 15 fails.
    bool Number(size_t index, int low, int high, const char* what, int& value) const {
        if (!ParseInt(lines[index], value)) return Fail(index, std::string(what) + " '" + lines[index] + "' is not a number");
        if (value < low || value > high) {
            return Fail(index, std::string(what) + " " + lines[index] + " is outside " + std::to_string(low) + ".." + std::to_string(high));
        }
        return true;
    }

    bool LineCount(size_t wanted, const char* kind) const {
        if (lines.size() == wanted) return true;
        const size_t at = lines.size() < wanted ? lines.size() : wanted;
        return Fail(at, std::string(kind) + " has exactly " + std::to_string(wanted) + " lines, this one " + std::to_string(lines.size()));
    }
};

bool IsGoodsCode(int code) {
    for (const CodeRange& r : kGoodsCodes) {
        if (code >= r.first && code <= r.last) return true;
    }
    return false;
}

bool CheckMessage(const Checker& c) {
    if (c.lines.empty()) return c.Fail(0, "a message has at least one line");
    if (c.lines.size() > kMaxMessageLines) return c.Fail(kMaxMessageLines, "a message has at most 6 lines");
    for (size_t i = 0; i < c.lines.size(); ++i) {
        if (c.lines[i].size() > kWindowLineBytes) {
            return c.Fail(i, "the line is wider than the message window: " + std::to_string(c.lines[i].size()) +
                                 " half-width columns, at most " + std::to_string(kWindowLineBytes));
        }
    }
    return true;
}

bool CheckMove(const Checker& c) {
    if (!c.LineCount(kMoveLines, "a move script")) return false;
    if (c.lines[0] != kSameMap && !IsMapName(c.lines[0])) {
        return c.Fail(0, "'" + c.lines[0] + "' is neither a map name nor - for the same map");
    }
    int value = 0;
    // Both numbers share one variable because only their validity counts; && stops at the first
    // bad one.
    return c.Number(1, 0, kLastColumn, "the column", value) && c.Number(2, 0, kLastRow, "the row", value);
}

// '-' passes here, so the background check refuses it separately while the foreground accepts it.
bool IsPictureName(const std::string& name) {
    if (name.empty()) return false;
    for (char ch : name) {
        if (ch == ' ' || ch == '\\' || ch == '/') return false;
    }
    return true;
}

bool CheckShop(const Checker& c) {
    if (!c.LineCount(kShopLines, "a shop")) return false;
    if (c.lines[0].empty()) return c.Fail(0, "the shop's greeting is empty");
    if (!IsPictureName(c.lines[1]) || c.lines[1] == kNoPicture) return c.Fail(1, "the background is a picture's file name");
    if (!IsPictureName(c.lines[2])) return c.Fail(2, "the foreground is a picture's file name or -");
    // Two goods may not share a stock number, except -1.
    bool stockUsed[kLastStockNumber + 1] = {};
    for (size_t g = 0; g < kGoods; ++g) {
        const size_t first = kShopHeaderLines + g * kLinesPerGoods;
        int code = 0;
        int price = 0;
        int stock = 0;
        if (!c.Number(first + kCodeOffset, 0, kLastGoodsCode, "the item code", code)) return false;
        if (!IsGoodsCode(code)) return c.Fail(first + kCodeOffset, "item " + c.lines[first + kCodeOffset] + " is not sold: the shop has no text for it");
        if (!c.Number(first + kPriceOffset, 0, kMaxPrice, "the price", price)) return false;
        if (!c.Number(first + kStockOffset, kUnlimitedStock, kLastStockNumber, "the stock number", stock)) return false;
        // Any number of goods may have unlimited stock.
        if (stock == kUnlimitedStock) continue;
        if (stockUsed[stock]) return c.Fail(first + kStockOffset, "stock number " + std::to_string(stock) + " is used twice");
        stockUsed[stock] = true;
    }
    return true;
}

}  // namespace

bool CheckScriptLines(ScriptKind kind, const std::vector<std::string>& lines, int& badLine, std::string& error) {
    const Checker c{lines, badLine, error};
    for (size_t i = 0; i < lines.size(); ++i) {
        // Runs before every kind's own check, so even a message line over 255 bytes gets this
        // reason rather than the window width.
        if (lines[i].size() > kMaxLineBytes) {
            return c.Fail(i, "the line is " + std::to_string(lines[i].size()) + " bytes in code page 932, at most 255");
        }
    }
    switch (kind) {
    case ScriptKind::kMessage:
    case ScriptKind::kBoss: return CheckMessage(c);
    case ScriptKind::kMove: return CheckMove(c);
    case ScriptKind::kShop: return CheckShop(c);
    }
    return true;
}
