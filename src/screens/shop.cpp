// The shop: opening it from its door's file, its frame with the list of goods and the cursor,
// buying, and leaving for the field. Everything a frame draws is made when the shop opens, so a
// frame only draws and reads the cursor.
#include "screens/shop.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/helpers.h"
#include "core/music.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/hud.h"
#include "field/scripts.h"
#include "platform/platform.h"
#include "screens/menu_cursor.h"
#include "screens/question.h"
#include "screens/return_to_field.h"
#include "screens/title.h"
#include "world/shop_file.h"
#include "world/shop_goods.h"

namespace {

constexpr const char* kShopMusic = "BGM_Shop.mp3";
constexpr const char* kWindowBackFile = "st_shop_window02.png";
constexpr const char* kWindowFrameFile = "st_shop_window01.png";
constexpr int kFadeToNextScene = kFadeNormal;     // FadeOutScreen: to the HUD on black

// The composed picture: the background, the keeper standing on the bottom edge centred on x 200
// and added onto it, the translucent window and its frame, the greeting.
constexpr int kKeeperCentreX = 200;
constexpr int kWindowX = 16;
constexpr int kWindowY = 48;
constexpr int kWindowAlpha = 216;
constexpr int kAddAmount = 256;
constexpr int kGreetingX = 32;
constexpr int kGreetingY = 61;

// The list: an icon, then the price or "売り切れ" on each goods' row, and the leaving entry.
constexpr int kFirstRowY = 134;
constexpr int kIconX = 420;
constexpr int kIconRaise = 6;
constexpr int kPriceX = 464;
constexpr int kSoldOutX = 490;
constexpr int kLeaveX = 420;
constexpr int kLeaveY = 310;
constexpr int kEntryLeave = kShopEntries;
constexpr VerticalList kShopList = {kShopEntries + 1, 136, 44, 5};
constexpr int kCursorX = 364;

// The selected goods at the bottom: the name in light blue over its two lines.
constexpr int kDescriptionX = 32;
constexpr int kNameY = 381;
constexpr int kLine1Y = 405;
constexpr int kLine2Y = 429;

constexpr int kWhite = 0;
constexpr int kRed = 2;
constexpr int kLightBlue = 9;

// The gold card takes a fifth off.
constexpr int kGoldCardPays = 4;
constexpr int kGoldCardOf = 5;
// Prices are padded to four characters: two spaces below three digits, one more below four.
constexpr int kShortPriceDigits = 3;
constexpr int kShortPricePad = 2;
constexpr int kPriceTextWidth = 4;
constexpr int kIntDigitsBytes = 12;       // "-2147483648" and the zero

constexpr const char* kCoinsWord = "コイン";
constexpr const char* kLeaveLabel = "店を出る";
constexpr const char* kSoldOutLabel = "売り切れ";
constexpr const char* kAskSuffix = "を購入しますか？";
constexpr const char* kBoughtSuffix = "を購入しました。";
constexpr int kNoticeBytes = 128;

// The file of the shop being opened; only its greeting and pictures outlive the opening, drawn
// into screenPicture.
ShopFile openingShop;

// The goods that a player can hold only so much of.
constexpr int kLifePotionCode = 20;
constexpr int kReturnCrystalCode = 21;
constexpr int kKeysCode = 22;

// A refusal: the notice names the goods first when `namesGoods` is 1.
struct PurchaseCheck {
    bool (*fails)(const ShopEntry& entry);
    int namesGoods;
    const char* text;
};

bool HoldsPotion(const ShopEntry& e) { return e.code == kLifePotionCode && progress.eventItems[kItemLifePotion] == 1; }
bool HoldsCrystal(const ShopEntry& e) { return e.code == kReturnCrystalCode && progress.eventItems[kItemReturnCrystal] == 1; }
bool KeysFull(const ShopEntry& e) { return e.code == kKeysCode && progress.keys >= kMaxKeys; }
bool CoinsShort(const ShopEntry& e) { return progress.coins < e.price; }
bool SoldOut(const ShopEntry& e) { return e.price < 0; }

// In this order; when several fail, the last one's notice is shown.
constexpr PurchaseCheck kPurchaseChecks[] = {
    {HoldsPotion, 1, "はすでに所持しています。"},
    {HoldsCrystal, 1, "はすでに所持しています。"},
    {KeysFull, 0, "鍵はこれ以上所持できません。"},
    {CoinsShort, 0, "所持コインが足りません。"},
    {SoldOut, 1, "は売り切れです。"},
};

void DataPath(const char* file, char* out, int size) {
    std::snprintf(out, static_cast<size_t>(size), "%s\\data\\%s", baseDirectory.Text(), file);
}

void DrawDataFile(int x, int y, const char* file) {
    char path[kMaxPathBytes];
    DataPath(file, path, sizeof path);
    DrawImageFile(x, y, path, 1);
}

// The keeper stands on the bottom edge, added onto the background so the dark alcove behind him
// lets his colours through.
void DrawForeground(const char* file) {
    if (std::strcmp(file, kNoForeground) == 0) return;
    char path[kMaxPathBytes];
    DataPath(file, path, sizeof path);
    const int picture = LoadImage(path, 0);
    int width = 0;
    int height = 0;
    GetImageSize(picture, &width, &height);
    SetBlend(kBlendAdd, kAddAmount);
    DrawImage(kKeeperCentreX - width / 2, kScreenHeight - height, picture, 0);
    SetBlend(kBlendNone, 0);
    DeleteImage(picture);
}

void ComposeShopPicture(const ShopFile& shop) {
    DrawDataFile(0, 0, shop.background);
    DrawForeground(shop.foreground);
    SetBlend(kBlendAlpha, kWindowAlpha);
    DrawDataFile(kWindowX, kWindowY, kWindowBackFile);
    SetBlend(kBlendNone, 0);
    DrawDataFile(kWindowX, kWindowY, kWindowFrameFile);
    DrawShadowText(kGreetingX, kGreetingY, shop.greeting, kWhite);
}

void FillEntry(ShopEntry& entry, const ShopGoods& goods) {
    entry.code = goods.code;
    entry.stockId = goods.stockId;
    entry.price = ShopPrice(goods.price);
    FormatPriceText(entry.price, entry.priceText);
    std::snprintf(entry.priceLabel, sizeof entry.priceLabel, "%s%s", entry.priceText, kCoinsWord);
    const GoodsText text = GoodsTextOf(goods.code);
    entry.name = text.name;
    entry.line1 = text.line1;
    entry.line2 = text.line2;
}

void PlaceCursor() {
    shopCursor = MenuCursor{};
    shopCursor.x = kCursorX;
    shopCursor.targetX = kCursorX;
    shopCursor.y = kShopList.firstY;
}

bool IsSoldOut(const ShopEntry& entry) {
    return entry.stockId != kUnlimitedStock && progress.shopBought[entry.stockId] == 1;
}

void DrawGoodsList() {
    for (int i = 0; i < kShopEntries; ++i) {
        ShopEntry& entry = shopEntries[i];
        const int y = kFirstRowY + kShopList.pitch * i;
        DrawImage(kIconX, y - kIconRaise, stItemicon[entry.code], 1);
        if (IsSoldOut(entry)) {
            DrawShadowText(kSoldOutX, y, kSoldOutLabel, kRed);
            entry.price = kSoldOut;
        } else {
            DrawShadowText(kPriceX, y, entry.priceLabel, kWhite);
        }
    }
    DrawShadowText(kLeaveX, kLeaveY, kLeaveLabel, kWhite);
}

void MoveCursor() {
    if (shopCursor.moving == 0) StartImmediateMove(shopCursor, kShopList);
    if (shopCursor.moving == 1) GlideImmediate(shopCursor);
    DrawImage(shopCursor.x, shopCursor.y, stCursor1, 1);
}

void DrawDescription() {
    if (shopCursor.index == kEntryLeave) return;
    const ShopEntry& entry = shopEntries[shopCursor.index];
    DrawShadowText(kDescriptionX, kNameY, entry.name, kLightBlue);
    DrawShadowText(kDescriptionX, kLine1Y, entry.line1, kWhite);
    DrawShadowText(kDescriptionX, kLine2Y, entry.line2, kWhite);
}

void Compose(char* out, int size, const char* first, const char* second) {
    std::snprintf(out, static_cast<size_t>(size), "%s%s", first, second);
}

// The question, the sale and its notice. 0 when the program is quitting or went back to the
// title meanwhile: the frame then stops without doing anything more.
int BuyEntry(int index) {
    char text[kNoticeBytes];
    Compose(text, sizeof text, shopEntries[index].name, kAskSuffix);
    const int answer = YesNoQuestion(text);
    if (answer == kAnswerStopped) return 0;
    if (answer != kAnswerYes) return 1;
    // The notice has no moment of its own for the till's sound, so it rings as the window opens.
    if (SellGoods(index, text, sizeof text)) PlayScreenSound(seShoping);
    return ShowNotice(text) != kAnswerStopped;
}

}  // namespace

int ShopPrice(int filePrice) {
    if (progress.eventItems[kItemGoldCard] != 1) return filePrice;
    return filePrice * kGoldCardPays / kGoldCardOf;
}

void FormatPriceText(int price, char (&out)[kPriceTextBytes]) {
    char digits[kIntDigitsBytes];
    std::snprintf(digits, sizeof digits, "%d", price);
    const int length = static_cast<int>(std::strlen(digits));
    int pad = length < kShortPriceDigits ? kShortPricePad : 0;
    if (length + pad < kPriceTextWidth) ++pad;
    std::snprintf(out, sizeof out, "%*s%s", pad, "", digits);
}

int SellGoods(int index, char* notice, int size) {
    ShopEntry& entry = shopEntries[index];
    const PurchaseCheck* refusal = nullptr;
    for (const PurchaseCheck& check : kPurchaseChecks) {
        if (check.fails(entry)) refusal = &check;
    }
    if (refusal) {
        Compose(notice, size, refusal->namesGoods ? entry.name : "", refusal->text);
        return 0;
    }
    Compose(notice, size, entry.name, kBoughtSuffix);
    progress.coins -= entry.price;
    if (entry.stockId != kUnlimitedStock) {
        entry.price = kSoldOut;
        progress.shopBought[entry.stockId] = 1;
    }
    ApplyGoods(entry.code);
    return 1;
}

void EnterShop() {
    eventType = kEventNone;
    enemyBarTimer = 0;
    char path[kMaxPathBytes];
    if (!PointScriptPath("SHOP", path, sizeof path)) return;
    if (ReadShopFile(path, openingShop) != kShopFileOk) return;
    for (int i = 0; i < kShopEntries; ++i) FillEntry(shopEntries[i], openingShop.goods[i]);

    FadeOutScreen(kFadeToNextScene, 1);
    ComposeShopPicture(openingShop);
    CaptureScreen(screenPicture);
    ClearTarget();
    // The frame ends on the picture the fade ended on; the shop fades in from it.
    DrawHud();
    PlaceCursor();
    ChangeScene(kSceneShop, kFadeNormal, kFadeNextPass);
    PlayMusic(kMusicNamed, kShopMusic);
}

void ShopFrame() {
    DrawImage(0, 0, screenPicture, 0);
    DrawGoodsList();
    DrawHud();
    MoveCursor();
    DrawDescription();
    int leaving = 0;
    if (shopCursor.moving == 0 && action.decide) {
        if (!action.cancel) PlayScreenSound(seOk);
        if (shopCursor.index == kEntryLeave) {
            leaving = 1;
        } else if (!BuyEntry(shopCursor.index)) {
            return;
        }
    }
    // Cancel also leaves from the question and from the notice, whose cancel stays set.
    if (action.cancel || leaving) ReturnToField();
}
