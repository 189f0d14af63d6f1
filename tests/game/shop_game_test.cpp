// The shop of the surface in the real game, run headless: up on its door opens it with the goods
// of its file, a life up bought through the question is paid for and sells out, and cancel goes
// back to the field where the player stood.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../support/game_dir.h"
#include "../support/headless.h"
#include "core/core_state.h"
#include "screens/question.h"

namespace {

constexpr int kSceneField = 1;
constexpr int kSceneShop = 3;
// The start file puts the player at x = 32 x column: standing there, the event point looked at
// is the next column, the shop's door (column 33, row 11) of Home_01.
constexpr int kStartColumn = 32;
constexpr int kDoorRow = 11;
constexpr int kStartX = kStartColumn * 32;
constexpr int kLife = 128;

// Up on the door from frame 100: the field fades out and the shop fades in by frame 137.
constexpr const char* kOpenKeys = "1 -\n100 Up\n104 -\n";
constexpr int kShopShown = 140;
// Then two entries down to the life up, decide; the question opens in 16 frames, Up to はい,
// decide; it closes, the notice opens, decide closes it; cancel leaves for the field.
constexpr const char* kBuyKeys =
    "150 Down\n151 -\n165 Down\n166 -\n"
    "190 Z\n191 -\n220 Up\n221 -\n240 Z\n241 -\n"
    "300 Z\n301 -\n"
    "340 X\n341 -\n";
constexpr int kNoticeShown = 295;
constexpr int kBackInTheField = 420;

// The dump gives texts in UTF-8; the game's literals here are code page 932.

// Whether the question is drawn yet: until it is, every question answers no at once and nothing
// can be bought.
bool QuestionIsDrawn() {
    HeadlessPlatform platform;
    quitRequested = 1;
    const int answer = YesNoQuestion("?");
    quitRequested = 0;
    return answer == kAnswerStopped;
}

class ShopGame : public ::testing::Test {
protected:
    void SetUp() override { game.StartOn("Home_01", kStartColumn, kDoorRow, kLife, "所持コイン数=200\r\n所持鍵数=5\r\n"); }

    GameDir game;
};

TEST_F(ShopGame, UpOnTheDoorOpensTheShopOfItsFile) {
    const JsonValue dump = game.Run(kShopShown, kOpenKeys);
    EXPECT_EQ(DumpNumber(dump, "scene"), kSceneShop);
    struct Goods {
        int code;
        const char* priceText;
        int stockId;
    };
    const Goods goods[] = {{22, "  30", -1}, {20, "  50", -1}, {8, " 150", 0}, {15, " 300", 1}};
    for (int i = 0; i < 4; ++i) {
        const std::string entry = "shop.entries." + std::to_string(i);
        EXPECT_EQ(DumpNumber(dump, (entry + ".code").c_str()), goods[i].code) << entry;
        EXPECT_EQ(DumpText(dump, (entry + ".priceText").c_str()), goods[i].priceText) << entry;
        EXPECT_EQ(DumpNumber(dump, (entry + ".stockId").c_str()), goods[i].stockId) << entry;
    }
    EXPECT_EQ(DumpNumber(dump, "shop.cursor.y"), 136);
}

TEST_F(ShopGame, ALifeUpIsPaidForSellsOutAndCancelLeavesForTheField) {
    if (!QuestionIsDrawn()) GTEST_SKIP() << "the question still answers no at once";
    const std::string keys = std::string(kOpenKeys) + kBuyKeys;

    const JsonValue notice = game.Run(kNoticeShown, keys);
    EXPECT_EQ(DumpNumber(notice, "scene"), kSceneShop);
    EXPECT_EQ(DumpText(notice, "window.lines.0"), Utf8(u8"ライフアップを購入しました。"));

    const JsonValue after = game.Run(kBackInTheField, keys);
    EXPECT_EQ(DumpNumber(after, "scene"), kSceneField);
    EXPECT_EQ(DumpText(after, "mapName"), "Home_01");
    EXPECT_EQ(DumpNumber(after, "player.x"), kStartX);
    EXPECT_EQ(DumpNumber(after, "progress.coins"), 50);
    EXPECT_EQ(DumpNumber(after, "progress.maxLifePoints"), kLife + 16);
    EXPECT_EQ(DumpNumber(after, "progress.shopBought.0"), 1);
    EXPECT_EQ(DumpNumber(after, "progress.shopBought.1"), 0);
    EXPECT_EQ(DumpNumber(after, "progress.keys"), 5);
    EXPECT_EQ(DumpNumber(after, "shop.entries.2.price"), -1);
}

}  // namespace
