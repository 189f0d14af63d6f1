// Reading a shop's file: parsed line by line from a bounded buffer, every value checked, and
// nothing handed on unless the whole file is sound.
#include "world/shop_file.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "core/byte_reader.h"
#include "core/file_source.h"
#include "core/helpers.h"
#include "core/refusals.h"
#include "platform/platform.h"

namespace {

constexpr int kReportBytes = 1024;
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// The file's bytes on their way to the parser; no more than nineteen full lines are ever read.
unsigned char fileBytes[kMaxShopFileBytes];
// The shop being read, handed out only once it has been accepted whole.
ShopFile pendingShop;

// One line without its line end into `out`. The last line may end with the file instead. The
// line is refused as soon as it is too long, so a hostile file is never read further than that.
int ReadLine(ByteReader& reader, char (&out)[kShopLineBytes]) {
    // Room for the longest line and the CR of its CR LF, which is only known once LF follows.
    char bytes[kShopLineBytes + 1];
    int length = 0;
    char c = 0;
    bool any = false;
    while (reader.ReadBytes(&c, 1)) {
        any = true;
        if (c == kLineFeed) break;
        // A zero would end the text early and hide the rest of the line.
        if (c == '\0') return kShopFileBadText;
        if (length == kShopLineBytes) return kShopFileLongLine;
        bytes[length++] = c;
    }
    if (!any) return kShopFileShort;
    if (length > 0 && bytes[length - 1] == kCarriageReturn) --length;
    if (length > kMaxShopLineLength) return kShopFileLongLine;
    std::memcpy(out, bytes, static_cast<size_t>(length));
    out[length] = '\0';
    return kShopFileOk;
}

// Text the game draws: no zero byte or stray control character inside it, and no two-byte
// character cut at its end.
bool IsDrawableText(const char* text, int length) {
    for (int i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (IsShiftJisLeadByte(byte)) {
            if (i + 1 >= length) return false;
            ++i;
            continue;
        }
        if (byte < ' ') return false;
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal number with blanks around it and an optional sign, and nothing else: a line that
// only starts with a number is a mistake in the file, not the number.
bool ParseNumber(const char* text, int& value) {
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p < end && IsBlank(*p)) ++p;
    while (end > p && IsBlank(end[-1])) --end;
    if (p < end && *p == '+') {
        ++p;
        if (p == end || *p < '0' || *p > '9') return false;
    }
    const auto result = std::from_chars(p, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

struct NumberRule {
    int low;
    int high;
    int fault;
};

constexpr NumberRule kCodeRule = {kFirstShopCode, kLastShopCode, kShopFileBadCode};
constexpr NumberRule kPriceRule = {0, kMaxShopPrice, kShopFileBadPrice};
constexpr NumberRule kStockRule = {kUnlimitedStock, kLastStockNumber, kShopFileBadStock};

int ParseValue(const char* line, const NumberRule& rule, int& value) {
    if (!ParseNumber(line, value)) return kShopFileBadNumber;
    return value < rule.low || value > rule.high ? rule.fault : kShopFileOk;
}

// Reads the file's lines in order, counting them for the report.
class LineWalk {
public:
    LineWalk(ByteReader& reader, int& lineNumber) : reader_(reader), lineNumber_(lineNumber) {}

    int Text(char (&out)[kShopLineBytes]) {
        ++lineNumber_;
        const int result = ReadLine(reader_, out);
        if (result != kShopFileOk) return result;
        return IsDrawableText(out, static_cast<int>(std::strlen(out))) ? kShopFileOk : kShopFileBadText;
    }

    int Picture(char (&out)[kShopLineBytes]) {
        const int result = Text(out);
        if (result != kShopFileOk) return result;
        return out[0] == '\0' ? kShopFileBadPicture : kShopFileOk;
    }

    int Value(const NumberRule& rule, int& value) {
        char line[kShopLineBytes];
        ++lineNumber_;
        const int result = ReadLine(reader_, line);
        return result != kShopFileOk ? result : ParseValue(line, rule, value);
    }

    // A line that is read past: it must still be a line, no longer than any other.
    int Skip() {
        char line[kShopLineBytes];
        ++lineNumber_;
        return ReadLine(reader_, line);
    }

private:
    ByteReader& reader_;
    int& lineNumber_;
};

int ParseGoods(LineWalk& walk, ShopGoods& goods) {
    int result = walk.Skip();
    if (result == kShopFileOk) result = walk.Value(kCodeRule, goods.code);
    if (result == kShopFileOk) result = walk.Value(kPriceRule, goods.price);
    if (result == kShopFileOk) result = walk.Value(kStockRule, goods.stockId);
    return result;
}

void ShownPath(const char* path, char* out, int size) {
    if (TextToUtf8(path, out, size) < 0) std::snprintf(out, static_cast<size_t>(size), "(unreadable name)");
}

// The pictures are named by the file, so they must stay in the data directory. SafeDataName
// reports a refusal itself.
bool PicturesStayInside(const ShopFile& shop, const char* path) {
    char shown[kReportBytes];
    char source[sizeof shown + sizeof "the shop file "];
    ShownPath(path, shown, sizeof shown);
    std::snprintf(source, sizeof source, "the shop file %s", shown);
    if (!SafeDataName(shop.background, source)) return false;
    return std::strcmp(shop.foreground, kNoForeground) == 0 || SafeDataName(shop.foreground, source);
}

void ReportShopRefusal(const char* path, int error, int badLine) {
    char shown[kReportBytes];
    ShownPath(path, shown, sizeof shown);
    ReportRefusal("the shop file %s is refused: line %d: %s", shown, badLine, ShopFileErrorText(error));
}

}  // namespace

int ParseShopFile(ByteReader& reader, ShopFile& shop, int& badLine) {
    badLine = 0;
    LineWalk walk(reader, badLine);
    int result = walk.Text(shop.greeting);
    if (result == kShopFileOk) result = walk.Picture(shop.background);
    if (result == kShopFileOk) result = walk.Picture(shop.foreground);
    for (ShopGoods& goods : shop.goods) {
        if (result == kShopFileOk) result = ParseGoods(walk, goods);
    }
    return result;
}

const char* ShopFileErrorText(int error) {
    switch (error) {
        case kShopFileOk: return "no error";
        case kShopFileMissing: return "there is no such file";
        case kShopFileShort: return "the file ends before its nineteenth line";
        case kShopFileLongLine: return "the line is longer than 255 bytes";
        case kShopFileBadText: return "the line holds a control character or a cut two-byte character";
        case kShopFileBadNumber: return "the line is not a number";
        case kShopFileBadCode: return "the item code is not 0 to 35";
        case kShopFileBadPrice: return "the price is not 0 to 9999";
        case kShopFileBadStock: return "the stock number is not -1 to 99";
        case kShopFileBadPicture: return "a picture's name is empty";
        case kShopFileOutside: return "a picture's name leaves the data directory";
        default: return "unknown error";
    }
}

int ReadShopFile(const char* path, ShopFile& shop) {
    const int handle = FileOpen(path, 0);
    if (handle == 0) return kShopFileMissing;
    PlatformFileSource source(handle);
    ByteReader reader(fileBytes, kMaxShopFileBytes, source);
    int badLine = 0;
    const int result = ParseShopFile(reader, pendingShop, badLine);
    FileClose(handle);
    if (result != kShopFileOk) {
        ReportShopRefusal(path, result, badLine);
        return result;
    }
    if (!PicturesStayInside(pendingShop, path)) return kShopFileOutside;
    shop = pendingShop;
    return kShopFileOk;
}
