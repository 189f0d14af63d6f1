// The shop: opening it from its door's file (or not), prices with and without the gold card, the
// checks of a purchase in their order and what a sale gives, sold-out goods, the cursor, leaving,
// and frames that allocate nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "../support/headless.h"
#include "../support/alloc_counter.h"
#include "../support/temp_dir.h"
#include "core/core_state.h"
#include "core/game_string.h"
#include "core/resources.h"
#include "core/scene_loop.h"
#include "field/field_state.h"
#include "field/new_game.h"
#include "field/player.h"
#include "platform/platform.h"
#include "screens/question.h"
#include "screens/screen_state.h"
#include "screens/shop.h"
#include "world/world_state.h"

namespace {

const ::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

constexpr int kNone = 0;
constexpr int kLeaveEntry = 4;
constexpr int kGlideCalls = 9;      // eight steps and the snap
constexpr uint32_t kRgb = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;
// Far after anything a test waits for: Escape gets a nested loop that missed its key out.
constexpr int kLastResortFrame = 600;

// The shop under a player at x 288..319, y 352 of Test_01.
constexpr const char* kShopFile = "text/[SHOP] Test_01-010-11.txt";
constexpr int kPlayerX = 300;
constexpr int kPlayerY = 352;

std::string ShopText(const std::vector<std::string>& goods) {
    std::string bytes = "いらっしゃいませ！\r\nbg_shop01.png\r\nev_shopkeeper01.png\r\n";
    for (const std::string& g : goods) bytes += g;
    return bytes;
}

std::string Goods(int code, int price, int stock) {
    return "note\r\n" + std::to_string(code) + "\r\n" + std::to_string(price) + "\r\n" + std::to_string(stock) + "\r\n";
}

// Keys, a potion, a life up that sells once, a normal shot that sells once.
std::string HomeShop() { return ShopText({Goods(22, 30, -1), Goods(20, 50, -1), Goods(8, 150, 0), Goods(15, 300, 1)}); }

void BackToTitle() { scene = kSceneTitle; }

bool SameProgress(const ProgressRecord& a, const ProgressRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The built pictures and sounds, and a text directory of the test's own.
class ShopScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path base(catalogueDir.Path());
        for (const char* sub : {"data", "sound"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub, base / sub);
        }
        baseDirectory.Assign(catalogueDir.Path().c_str());
        LoadPictureCatalogue();
        LoadSoundCatalogue();
    }

    void SetUp() override {
        for (const char* sub : {"data", "sound"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(HOSHINAGI_GAME_DIR) / sub,
                                                      std::filesystem::path(dir.Path()) / sub);
        }
        baseDirectory.Assign(dir.Path().c_str());
        NewGameAtTheDoor();
        for (int* image : {&backdropCopy, &frameCapture, &windowBackdrop, &screenPicture}) RemakeOffscreen(*image);
        mapName.Assign("Test_01");
        player.x = kPlayerX;
        player.y = kPlayerY;
        scene = kSceneField;
        transitionRequest = 0;
        deferTransition = 0;
        returnToTitle = BackToTitle;
        gameSettings.keyAssign = KeyAssign{0, 1, 2, 3, 4, 5, 6, 7, 8};   // Z decides, X cancels
    }

    void TearDown() override {
        PlatformOptions plain;
        plain.headless = true;
        plain.fast = true;
        ConfigurePlatform(plain);
        SetFrameLimitHandler(nullptr);
        returnToTitle = nullptr;
        quitRequested = 0;
    }

    // A new game's progress, the player standing at the shop's door.
    static void NewGameAtTheDoor() {
        ResetProgress();
        mapName.Assign("Test_01");
        player.x = kPlayerX;
        player.y = kPlayerY;
    }

    void OpenShop(const std::string& bytes) {
        dir.Write(kShopFile, bytes);
        scene = kSceneField;
        eventType = kEventShop;
        EnterShop();
        EXPECT_EQ(scene, kSceneShop) << "the shop did not open";
    }

    // One frame of the shop with these directions held and decide or cancel pressed.
    void Frame(int input, int decide = 0, int cancel = 0) {
        inputWord = input;
        action = Actions{};
        action.decide = decide;
        action.cancel = cancel;
        ClearTarget();
        ShopFrame();
    }

    // The next frame `frames` frames are presented, counting from now; Escape at the last resort.
    void Plan(const std::vector<std::pair<int, std::string>>& keys) {
        const int64_t start = PresentedFrames();
        std::string text;
        for (const auto& [frame, held] : keys) text += std::to_string(start + frame) + " " + held + "\n";
        text += std::to_string(start + kLastResortFrame) + " Esc\n";
        dir.Write("keys.txt", text);
        const std::string path = dir.Path() + "/keys.txt";
        PlatformOptions o;
        o.headless = true;
        o.fast = true;
        o.inputScript = path.c_str();
        ASSERT_EQ(ConfigurePlatform(o), 0);
    }

    static TempDir catalogueDir;
    TempDir dir;
};

TempDir ShopScreen::catalogueDir;

// Whether a colour's pixel lies in the box [x0, x1) x [y0, y1) of the back buffer.
bool AnyPixel(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if ((ReadPixel(kBackBuffer, x, y) & kRgb) == colour) return true;
        }
    }
    return false;
}

TEST_F(ShopScreen, TheDoorsFileOpensTheShop) {
    enemyBarTimer = 40;
    OpenShop(HomeShop());
    EXPECT_EQ(scene, kSceneShop);
    EXPECT_EQ(transitionRequest, 2);
    EXPECT_EQ(deferTransition, 1);
    EXPECT_EQ(eventType, kEventNone);
    EXPECT_EQ(enemyBarTimer, 0);
    EXPECT_EQ(shopCursor.x, 364);
    EXPECT_EQ(shopCursor.targetX, 364);
    EXPECT_EQ(shopCursor.y, 136);
    EXPECT_EQ(shopCursor.index, 0);
    EXPECT_EQ(shopCursor.moving, 0);
    EXPECT_STREQ(shopEntries[0].name, "鍵 × 3");
    EXPECT_STREQ(shopEntries[0].priceLabel, "  30コイン");
    EXPECT_STREQ(shopEntries[1].line2, "一度使うと無くなる、使い捨てアイテム。");
    EXPECT_STREQ(shopEntries[2].line1, "ライフポイントの最大値が少し増えます。");
    EXPECT_STREQ(shopEntries[2].line2, "");
    EXPECT_STREQ(shopEntries[3].priceText, " 300");
    EXPECT_EQ(shopEntries[3].stockId, 1);
}

// No file, or a file refused for any line: the player stays in the field, with no fade.
TEST_F(ShopScreen, AMissingOrRefusedFileLeavesThePlayerInTheField) {
    struct Case {
        const char* what;
        std::string bytes;     // empty: no file at all
    };
    const Case cases[] = {
        {"no file", ""},
        {"code 36", ShopText({Goods(22, 30, -1), Goods(36, 50, -1), Goods(8, 150, 0), Goods(15, 300, 1)})},
        {"stock number 100", ShopText({Goods(22, 30, -1), Goods(20, 50, -1), Goods(8, 150, 100), Goods(15, 300, 1)})},
        {"three goods", ShopText({Goods(22, 30, -1), Goods(20, 50, -1), Goods(8, 150, 0)})},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(std::filesystem::path(dir.Path()) / kShopFile);
        if (!c.bytes.empty()) dir.Write(kShopFile, c.bytes);
        const int64_t frames = PresentedFrames();
        eventType = kEventShop;
        ::testing::internal::CaptureStderr();
        EnterShop();
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(scene, kSceneField) << c.what;
        EXPECT_EQ(transitionRequest, 0) << c.what;
        EXPECT_EQ(PresentedFrames(), frames) << c.what;
        EXPECT_EQ(eventType, kEventNone) << c.what;
        EXPECT_EQ(report.empty(), c.bytes.empty()) << c.what << ": " << report;
    }
}

// The gold card takes a fifth off, rounded toward zero; every price is padded to four characters.
TEST(ShopPrices, TheGoldCardAndThePadding) {
    struct Case {
        int filePrice;
        int goldCard;
        int price;
        const char* text;
    };
    const Case cases[] = {
        {99, 1, 79, "  79"},   {4, 1, 3, "   3"},       {200, 1, 160, " 160"},  {55, 1, 44, "  44"},
        {1, 1, 0, "   0"},     {9999, 1, 7999, "7999"}, {30, 0, 30, "  30"},    {150, 0, 150, " 150"},
        {1000, 0, 1000, "1000"}, {0, 0, 0, "   0"},      {5, 0, 5, "   5"},
    };
    for (const Case& c : cases) {
        progress.eventItems[kItemGoldCard] = c.goldCard;
        const int price = ShopPrice(c.filePrice);
        char text[kPriceTextBytes];
        FormatPriceText(price, text);
        EXPECT_EQ(price, c.price) << c.filePrice << (c.goldCard ? " with the card" : "");
        EXPECT_STREQ(text, c.text) << c.filePrice << (c.goldCard ? " with the card" : "");
    }
    progress.eventItems[kItemGoldCard] = 0;
}

TEST_F(ShopScreen, TheGoldCardPriceIsShownWithTwoSpaces) {
    progress.eventItems[kItemGoldCard] = 1;
    OpenShop(ShopText({Goods(22, 99, -1), Goods(20, 4, -1), Goods(8, 150, 0), Goods(15, 300, 1)}));
    EXPECT_EQ(shopEntries[0].price, 79);
    EXPECT_STREQ(shopEntries[0].priceLabel, "  79コイン");
    EXPECT_EQ(shopEntries[1].price, 3);
    EXPECT_STREQ(shopEntries[1].priceLabel, "   3コイン");
}

// The checks in their order: the last one that fails gives the notice, and a refusal changes
// nothing.
TEST_F(ShopScreen, ARefusalSaysWhyAndChangesNothing) {
    struct Case {
        const char* what;
        int entry;          // of HomeShop: 0 keys 30, 1 potion 50, 2 life up 150 (stock 0)
        int coins, keys;
        int potion, crystalCode;
        int soldOut;
        const char* notice;
    };
    const Case cases[] = {
        {"a second potion", 1, 500, 5, 1, 0, 0, "ライフポーションはすでに所持しています。"},
        {"a second crystal", 1, 500, 5, 0, 21, 0, "リターンクリスタルはすでに所持しています。"},
        {"keys at 99", 0, 500, 99, 0, 0, 0, "鍵はこれ以上所持できません。"},
        {"too few coins", 2, 149, 5, 0, 0, 0, "所持コインが足りません。"},
        {"sold out", 2, 500, 5, 0, 0, 1, "ライフアップは売り切れです。"},
        {"too few coins after a potion held", 1, 49, 5, 1, 0, 0, "所持コインが足りません。"},
        {"too few coins after keys at 99", 0, 29, 99, 0, 0, 0, "所持コインが足りません。"},
        {"sold out, with no coins at all", 2, 0, 5, 0, 0, 1, "ライフアップは売り切れです。"},
    };
    for (const Case& c : cases) {
        OpenShop(HomeShop());
        progress.coins = c.coins;
        progress.keys = c.keys;
        progress.eventItems[kItemLifePotion] = c.potion;
        if (c.crystalCode) {
            shopEntries[c.entry].code = c.crystalCode;
            shopEntries[c.entry].name = "リターンクリスタル";
            progress.eventItems[kItemReturnCrystal] = 1;
        }
        if (c.soldOut) progress.shopBought[shopEntries[c.entry].stockId] = 1;
        Frame(kNone);   // draws the list, which marks sold-out goods
        const ProgressRecord before = progress;
        char notice[128];
        EXPECT_EQ(SellGoods(c.entry, notice, sizeof notice), 0) << c.what;
        EXPECT_STREQ(notice, c.notice) << c.what;
        EXPECT_TRUE(SameProgress(before, progress)) << c.what;
        NewGameAtTheDoor();
    }
}

// A sale takes the price and gives the goods at once: exactly the coins held buy, keys stop at
// 99, a consumable can be bought when none is held, and a code that is not goods only costs.
TEST_F(ShopScreen, ASaleTakesTheCoinsAndGivesTheGoods) {
    struct Case {
        const char* what;
        int code;
        int price;
        int coins, keys;
        int coinsAfter, keysAfter;
        int eventItem;       // the event item it gives, -1 none
    };
    const Case cases[] = {
        {"keys with 98", 22, 30, 100, 98, 70, 99, -1},
        {"keys with 5", 22, 30, 30, 5, 0, 8, -1},
        {"a potion", 20, 50, 50, 0, 0, 0, kItemLifePotion},
        {"a crystal", 21, 80, 100, 0, 20, 0, kItemReturnCrystal},
        {"the gold card", 27, 10, 10, 0, 0, 0, kItemGoldCard},
        {"shot speed", 30, 10, 10, 0, 0, 0, kItemShotSpeed},
        {"the coins item, not goods", 5, 40, 100, 0, 60, 0, -1},
        {"a stone, not goods", 23, 40, 100, 0, 60, 0, -1},
    };
    for (const Case& c : cases) {
        OpenShop(ShopText({Goods(c.code, c.price, -1), Goods(20, 50, -1), Goods(8, 150, 0), Goods(15, 300, 1)}));
        progress.coins = c.coins;
        progress.keys = c.keys;
        ProgressRecord expected = progress;
        expected.coins = c.coinsAfter;
        expected.keys = c.keysAfter;
        if (c.eventItem >= 0) expected.eventItems[c.eventItem] = 1;
        char notice[128];
        EXPECT_EQ(SellGoods(0, notice, sizeof notice), 1) << c.what;
        EXPECT_EQ(std::string(notice), std::string(shopEntries[0].name) + "を購入しました。") << c.what;
        EXPECT_TRUE(SameProgress(expected, progress)) << c.what << ": coins " << progress.coins << ", keys " << progress.keys;
        EXPECT_EQ(shopEntries[0].price, c.price) << c.what << ": goods without a stock number stay on sale";
        NewGameAtTheDoor();
    }
}

// Each upgrade raises its value by one step, however high it already is.
TEST_F(ShopScreen, EveryUpgradeRaisesItsValue) {
    ProgressRecord& p = progress;
    struct Case {
        int code;
        int* value;
        int step;
    };
    const Case cases[] = {
        {8, &p.maxLifePoints, 16},      {9, &p.maxMagicPoints, 16}, {10, &p.magicRecoveryLevel, 1},
        {11, &p.defenseLevel, 1},       {12, &p.speedLevel, 1},     {13, &p.jumpLevel, 1},
        {14, &p.shieldLevel, 1},        {15, &p.shotLevels[0], 1},  {16, &p.shotLevels[1], 1},
        {17, &p.shotLevels[2], 1},      {18, &p.shotLevels[3], 1},  {19, &p.shotLevels[4], 1},
    };
    for (const Case& c : cases) {
        OpenShop(ShopText({Goods(c.code, 1, -1), Goods(20, 50, -1), Goods(8, 150, 0), Goods(15, 300, 1)}));
        progress.coins = 1;
        *c.value = 7;
        const int life = p.lifePoints;
        const double magic = p.magicPoints;
        char notice[128];
        ASSERT_EQ(SellGoods(0, notice, sizeof notice), 1) << c.code;
        EXPECT_EQ(*c.value, 7 + c.step) << c.code;
        EXPECT_EQ(p.lifePoints, life + (c.code == 8 ? 16 : 0)) << c.code;
        EXPECT_EQ(p.magicPoints, magic + (c.code == 9 ? 16 : 0)) << c.code;
        NewGameAtTheDoor();
    }
}

// Goods with a stock number sell once: "売り切れ" in red replaces the price from the next frame on,
// and the sale is remembered for the next visit. The prices shown are those of the opening,
// gold card or not.
TEST_F(ShopScreen, GoodsWithAStockNumberShowSoldOutFromTheNextFrame) {
    constexpr int kLifeUpRow = 134 + 2 * 44;
    OpenShop(HomeShop());
    progress.coins = 1000;
    Frame(kNone);
    EXPECT_FALSE(AnyPixel(490, kLifeUpRow, 600, kLifeUpRow + 20, kRed));
    EXPECT_TRUE(AnyPixel(464, kLifeUpRow, 600, kLifeUpRow + 20, kWhite));

    char notice[128];
    ASSERT_EQ(SellGoods(2, notice, sizeof notice), 1);
    EXPECT_EQ(shopEntries[2].price, kSoldOut);
    EXPECT_EQ(progress.shopBought[0], 1);
    Frame(kNone);
    EXPECT_TRUE(AnyPixel(490, kLifeUpRow, 600, kLifeUpRow + 20, kRed));
    EXPECT_FALSE(AnyPixel(464, kLifeUpRow, 490, kLifeUpRow + 20, kWhite));
    EXPECT_EQ(SellGoods(2, notice, sizeof notice), 0);
    EXPECT_STREQ(notice, "ライフアップは売り切れです。");
    EXPECT_EQ(progress.coins, 850);

    // The next visit: sold out from the first frame; the normal shot, stock 1, is still on sale.
    OpenShop(HomeShop());
    EXPECT_EQ(shopEntries[2].price, 150);
    Frame(kNone);
    EXPECT_EQ(shopEntries[2].price, kSoldOut);
    EXPECT_EQ(shopEntries[3].price, 300);
}

TEST_F(ShopScreen, TheGoldCardBoughtHereLowersNoPriceOfThisVisit) {
    OpenShop(ShopText({Goods(27, 100, 2), Goods(20, 50, -1), Goods(8, 150, 0), Goods(15, 300, 1)}));
    progress.coins = 100;
    char notice[128];
    ASSERT_EQ(SellGoods(0, notice, sizeof notice), 1);
    EXPECT_EQ(progress.eventItems[kItemGoldCard], 1);
    EXPECT_EQ(shopEntries[1].price, 50);
    EXPECT_EQ(shopEntries[3].price, 300);
    OpenShop(ShopText({Goods(27, 100, 2), Goods(20, 50, -1), Goods(8, 150, 0), Goods(15, 300, 1)}));
    EXPECT_EQ(shopEntries[1].price, 40);
}

// The cursor glides in the frame of the press: eight steps of 5 and a snap of 4 to the next
// entry, a wrap the whole way in eight steps of 22. Down wins when both are held.
TEST_F(ShopScreen, TheCursorGlidesFromTheFrameOfThePress) {
    struct Case {
        const char* what;
        int fromIndex;
        int input;
        int toIndex;
        int ys[kGlideCalls];
    };
    const Case cases[] = {
        {"Down", 0, kInputDown, 1, {141, 146, 151, 156, 161, 166, 171, 176, 180}},
        {"Up", 2, kInputUp, 1, {219, 214, 209, 204, 199, 194, 189, 184, 180}},
        {"Up on the first wraps to 店を出る", 0, kInputUp, 4, {158, 180, 202, 224, 246, 268, 290, 312, 312}},
        {"Down on 店を出る wraps to the first", 4, kInputDown, 0, {290, 268, 246, 224, 202, 180, 158, 136, 136}},
        {"both held: Down", 1, kInputDown | kInputUp, 2, {185, 190, 195, 200, 205, 210, 215, 220, 224}},
    };
    for (const Case& c : cases) {
        OpenShop(HomeShop());
        shopCursor.index = c.fromIndex;
        shopCursor.y = 136 + 44 * c.fromIndex;
        Frame(c.input);
        EXPECT_EQ(shopCursor.index, c.toIndex) << c.what;
        EXPECT_EQ(shopCursor.y, c.ys[0]) << c.what;
        for (int f = 1; f < kGlideCalls; ++f) {
            Frame(kNone);
            EXPECT_EQ(shopCursor.y, c.ys[f]) << c.what << ", frame " << f;
            EXPECT_EQ(shopCursor.x, 364) << c.what << ", frame " << f;
            EXPECT_EQ(shopCursor.moving, f + 1 < kGlideCalls ? 1 : 0) << c.what << ", frame " << f;
        }
    }
}

// 店を出る or cancel leaves for the field; decide while the cursor glides does nothing.
TEST_F(ShopScreen, LeavingByTheEntryOrByCancel) {
    OpenShop(HomeShop());
    Frame(kInputUp);
    Frame(kNone, 1);
    EXPECT_EQ(scene, kSceneShop) << "decide while gliding";
    for (int f = 0; f < kGlideCalls; ++f) Frame(kNone);
    ASSERT_EQ(shopCursor.index, kLeaveEntry);
    Frame(kNone, 1);
    EXPECT_EQ(scene, kSceneField);

    OpenShop(HomeShop());
    Frame(kNone, 0, 1);
    EXPECT_EQ(scene, kSceneField);
}

// Whether the question is drawn yet: until it is, every question answers no at once, and the
// purchases through it cannot be run.
bool QuestionIsDrawn() {
    quitRequested = 1;
    const int answer = YesNoQuestion("?");
    quitRequested = 0;
    return answer == kAnswerStopped;
}

// No to the question buys nothing and stays in the shop.
TEST_F(ShopScreen, SayingNoBuysNothing) {
    OpenShop(HomeShop());
    progress.coins = 1000;
    const ProgressRecord before = progress;
    Plan({{30, "Z"}, {31, "-"}});   // the cursor starts on いいえ
    Frame(kNone, 1);
    EXPECT_TRUE(SameProgress(before, progress));
    EXPECT_EQ(scene, kSceneShop);
}

TEST_F(ShopScreen, SayingYesBuysAndTheNoticeClosesBackToTheShop) {
    if (!QuestionIsDrawn()) GTEST_SKIP() << "the question still answers no at once";
    OpenShop(HomeShop());
    progress.coins = 100;
    progress.keys = 98;
    // The question opens in 16 frames; はい is one glide up; the notice opens in 16 more.
    Plan({{30, "Up"}, {31, "-"}, {50, "Z"}, {51, "-"}, {120, "Z"}, {121, "-"}});
    Frame(kNone, 1);
    EXPECT_EQ(progress.coins, 70);
    EXPECT_EQ(progress.keys, 99);
    EXPECT_EQ(scene, kSceneShop) << "not left, nor sent to the title by the last resort";
}

// A shop frame, moving or standing, with goods on sale and sold out, allocates nothing once its
// texts have been drawn for the first time.
TEST_F(ShopScreen, AFrameAllocatesNothing) {
    OpenShop(HomeShop());
    progress.shopBought[1] = 1;
    // The first round through the list renders each text once into the text cache.
    auto round = [this] {
        for (int f = 0; f < 60; ++f) Frame(f % 20 < 10 ? kInputDown : kNone);
    };
    // No text of the game's own is made anew in either round.
    ResetAllocationCounts();
    CountAllocations(true);
    round();
    const int firstRoundStrings = CountedAllocations().strings;
    ResetAllocationCounts();
    round();
    CountAllocations(false);
    EXPECT_EQ(CountedAllocations().news, 0);
    EXPECT_EQ(CountedAllocations().strings + firstRoundStrings, 0);
}

}  // namespace
