// A shop's file: its greeting, its pictures and its four goods, read and checked whole.
//
// The file is text, one value a line: the greeting, the background picture, the foreground
// picture ("-" for none), then for each of the four goods a note nobody reads, the item code, the
// price and the stock number. Nineteen lines; what follows them is not read. A file that breaks
// any rule is refused whole, so a shop never opens half-filled.
#pragma once

#include "core/core_state.h"

class ByteReader;

constexpr int kShopGoodsCount = 4;
constexpr int kShopHeaderLines = 3;          // greeting, background, foreground
constexpr int kShopLinesPerGoods = 4;        // note, code, price, stock number
constexpr int kShopFileLines = kShopHeaderLines + kShopGoodsCount * kShopLinesPerGoods;
constexpr int kShopLineBytes = 256;          // a line's 255 bytes and its zero
constexpr int kMaxShopLineLength = kShopLineBytes - 1;
// Every line with its CR LF: the most of a file that is ever read.
constexpr int kMaxShopFileBytes = kShopFileLines * (kMaxShopLineLength + 2);

// Codes are cells of the 36-cell icon sheet; stock numbers index shopBought.
constexpr int kFirstShopCode = 0;
constexpr int kLastShopCode = 35;
constexpr int kUnlimitedStock = -1;
constexpr int kLastStockNumber = kShopStockCount - 1;
// Coins never go above this, so no dearer goods could ever be bought.
constexpr int kMaxShopPrice = kMaxCoins;
constexpr const char* kNoForeground = "-";

struct ShopGoods {
    int code;       // item code
    int price;      // coins, before any discount
    int stockId;    // shopBought index, or kUnlimitedStock
};

struct ShopFile {
    char greeting[kShopLineBytes];
    char background[kShopLineBytes];   // a picture of the data directory
    char foreground[kShopLineBytes];   // the same, or kNoForeground
    ShopGoods goods[kShopGoodsCount];
};

// Results of reading a shop file.
constexpr int kShopFileOk = 0;
constexpr int kShopFileMissing = 1;      // no such file: not a fault, the door just does nothing
constexpr int kShopFileShort = 2;
constexpr int kShopFileLongLine = 3;
constexpr int kShopFileBadText = 4;
constexpr int kShopFileBadNumber = 5;
constexpr int kShopFileBadCode = 6;
constexpr int kShopFileBadPrice = 7;
constexpr int kShopFileBadStock = 8;
constexpr int kShopFileBadPicture = 9;
constexpr int kShopFileOutside = 10;     // a picture's name leaves the data directory

// Parses and checks the nineteen lines from `reader` into `shop`. kShopFileOk, or the first
// fault with its line (1-based) in `badLine`; `shop` is then of no use.
int ParseShopFile(ByteReader& reader, ShopFile& shop, int& badLine);
const char* ShopFileErrorText(int error);

// Reads the shop file at `path` (a game path) into `shop`: kShopFileOk, kShopFileMissing, or the
// refusal, which is reported on stderr in one line naming the file.
int ReadShopFile(const char* path, ShopFile& shop);
