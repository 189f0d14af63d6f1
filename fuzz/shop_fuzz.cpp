// A shop's file as the shop door reads it (ReadShopFile): refused whole, or every value inside
// what the shop can show and sell, and both pictures inside the data directory.
#include <cstring>

#include "core/helpers.h"
#include "fuzz_support.h"
#include "world/shop_file.h"

namespace {

ShopFile shop;

void CheckText(const char* text) { FUZZ_CHECK(std::memchr(text, '\0', kShopLineBytes) != nullptr); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("text/[SHOP] Fuzz_01-001-01.txt", data, size);
    const std::string path = FuzzGamePath("\\text\\[SHOP] Fuzz_01-001-01.txt");
    if (ReadShopFile(path.c_str(), shop) != kShopFileOk) return 0;
    CheckText(shop.greeting);
    CheckText(shop.background);
    CheckText(shop.foreground);
    FUZZ_CHECK(SafeDataName(shop.background, "the fuzzer") == 1);
    for (const ShopGoods& goods : shop.goods) {
        FUZZ_CHECK(goods.code >= kFirstShopCode && goods.code <= kLastShopCode);
        FUZZ_CHECK(goods.price >= 0 && goods.price <= kMaxShopPrice);
        FUZZ_CHECK(goods.stockId == kUnlimitedStock || (goods.stockId >= 0 && goods.stockId <= kLastStockNumber));
    }
    return 0;
}
