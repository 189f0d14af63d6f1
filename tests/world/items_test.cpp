// The item table: every id's three lines, icon, kind and exactly what it changes in the progress
// record; the learnt and raised wording of the levels; the potion found twice; ids that name no
// item.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/progress.h"
#include "world/items.h"

namespace {

// The fields of the record an item may touch, and what changed between two records, written as
// "name before->after" in record order. The per-map and per-shop tables are compared whole.
void AddChange(std::string& out, const char* name, double before, double after) {
    if (before == after) return;
    char text[96];
    std::snprintf(text, sizeof text, "%s%s %g->%g", out.empty() ? "" : " ", name, before, after);
    out += text;
}

std::string Changes(const ProgressRecord& a, const ProgressRecord& b) {
    std::string out;
    AddChange(out, "lifePoints", a.lifePoints, b.lifePoints);
    AddChange(out, "maxLifePoints", a.maxLifePoints, b.maxLifePoints);
    AddChange(out, "lifeTrail", a.lifeTrail, b.lifeTrail);
    AddChange(out, "lifeTrailHold", a.lifeTrailHold, b.lifeTrailHold);
    AddChange(out, "magicPoints", a.magicPoints, b.magicPoints);
    AddChange(out, "maxMagicPoints", a.maxMagicPoints, b.maxMagicPoints);
    AddChange(out, "speedLevel", a.speedLevel, b.speedLevel);
    AddChange(out, "jumpLevel", a.jumpLevel, b.jumpLevel);
    AddChange(out, "magicRecoveryLevel", a.magicRecoveryLevel, b.magicRecoveryLevel);
    AddChange(out, "defenseLevel", a.defenseLevel, b.defenseLevel);
    AddChange(out, "shieldLevel", a.shieldLevel, b.shieldLevel);
    for (int i = 0; i < kShotKinds; ++i) {
        const std::string name = "shotLevels[" + std::to_string(i) + "]";
        AddChange(out, name.c_str(), a.shotLevels[i], b.shotLevels[i]);
    }
    AddChange(out, "coins", a.coins, b.coins);
    AddChange(out, "keys", a.keys, b.keys);
    for (int i = 0; i < kEventItemCount; ++i) {
        const std::string name = "eventItems[" + std::to_string(i) + "]";
        AddChange(out, name.c_str(), a.eventItems[i], b.eventItems[i]);
    }
    const bool tablesSame = std::memcmp(a.openedBoxes, b.openedBoxes, sizeof a.openedBoxes) == 0 &&
                            std::memcmp(a.switchFlags, b.switchFlags, sizeof a.switchFlags) == 0 &&
                            std::memcmp(a.shopBought, b.shopBought, sizeof a.shopBought) == 0 &&
                            std::memcmp(a.bossDefeated, b.bossDefeated, sizeof a.bossDefeated) == 0;
    if (!tablesSame) out += " (a per-map or shop table)";
    AddChange(out, "saveSlot", a.saveSlot, b.saveSlot);
    return out;
}

std::string Line(const char* text) { return text ? text : "(none)"; }

constexpr const char* kNone = nullptr;

struct ItemCase {
    int id;
    int kind;
    const char* lines[kItemLines];
    const char* changes;   // from a new game's record
};

// A new game holds LP 128/128, MP 128/128, speed, jump, magic recovery and defense at level 1,
// no shield, the normal shot at 1 and no other, no coins, 5 keys and no event items.
const ItemCase kItemCases[] = {
    {0, kItemKindUpgrade, {"Get : コイン 1枚", "コインが1枚増えました！", kNone}, "coins 0->1"},
    {1, kItemKindUpgrade, {"Get : コイン 5枚", "コインが5枚増えました！", kNone}, "coins 0->5"},
    {2, kItemKindUpgrade, {"Get : コイン 10枚", "コインが10枚増えました！", kNone}, "coins 0->10"},
    {3, kItemKindUpgrade, {"Get : コイン 30枚", "コインが30枚増えました！", kNone}, "coins 0->30"},
    {4, kItemKindUpgrade, {"Get : コイン 50枚", "コインが50枚増えました！", kNone}, "coins 0->50"},
    {5, kItemKindUpgrade, {"Get : コイン 100枚", "コインが100枚増えました！", kNone}, "coins 0->100"},
    {6, kItemKindUpgrade, {"Get : コイン 200枚", "コインが200枚増えました！", kNone}, "coins 0->200"},
    {7, kItemKindUpgrade, {"Get : コイン 300枚", "コインが300枚増えました！", kNone}, "coins 0->300"},
    {8, kItemKindUpgrade, {"Get : ライフアップ", "ライフポイントの最大値が増えました！", kNone},
     "lifePoints 128->144 maxLifePoints 128->144"},
    {9, kItemKindUpgrade, {"Get : マジックアップ", "マジックポイントの最大値が増えました！", kNone},
     "magicPoints 128->144 maxMagicPoints 128->144"},
    {10, kItemKindUpgrade, {"Get : マジックリカバリー", "マジック自然回復LVが上がりました！", kNone}, "magicRecoveryLevel 1->2"},
    {11, kItemKindUpgrade, {"Get : ディフェンスアップ", "ディフェンスLVが上がりました！", kNone}, "defenseLevel 1->2"},
    {12, kItemKindUpgrade, {"Get : スピードアップ", "スピードLVが上がりました！", kNone}, "speedLevel 1->2"},
    {13, kItemKindUpgrade, {"Get : ジャンプアップ", "ジャンプLVが上がりました！", kNone}, "jumpLevel 1->2"},
    {14, kItemKindUpgrade, {"Get : シールドリング", "シールドを覚えました！", kNone}, "shieldLevel 0->1"},
    {15, kItemKindUpgrade, {"Get : ノーマルショット", "ノーマルショットLVが上がりました！", kNone}, "shotLevels[0] 1->2"},
    {16, kItemKindUpgrade, {"Get : ワイドショット", "ワイドショットを覚えました！", kNone}, "shotLevels[1] 0->1"},
    {17, kItemKindUpgrade, {"Get : レーザーショット", "レーザーショットを覚えました！", kNone}, "shotLevels[2] 0->1"},
    {18, kItemKindUpgrade, {"Get : ブレイクショット", "ブレイクショットを覚えました！", kNone}, "shotLevels[3] 0->1"},
    {19, kItemKindUpgrade, {"Get : マジカルショット", "マジカルショットを覚えました！", kNone}, "shotLevels[4] 0->1"},
    {20, kItemKindConsumable, {"Get : ライフポーション", "ライフポーションを獲得しました！", "使うと1回だけLPを回復できます。"},
     "eventItems[0] 0->1"},
    {21, kItemKindConsumable, {"Get : リターンクリスタル", "リターンクリスタルを獲得しました！", "使うと1回だけ地上に帰還できます。"},
     "eventItems[1] 0->1"},
    {22, kItemKindUpgrade, {"Get : 鍵 × 3", "鍵を3つ獲得しました！", kNone}, "keys 5->8"},
    {23, kItemKindEvent, {"Get : ファイアルビー", "四宝のひとつ、", "ファイアルビーを取り返しました！"}, "eventItems[2] 0->1"},
    {24, kItemKindEvent, {"Get : アクアサファイア", "四宝のひとつ、", "アクアサファイアを取り返しました！"}, "eventItems[3] 0->1"},
    {25, kItemKindEvent, {"Get : ウィンドエメラルド", "四宝のひとつ、", "ウィンドエメラルドを取り返しました！"}, "eventItems[4] 0->1"},
    {26, kItemKindEvent, {"Get : アースダイヤ", "四宝のひとつ、", "アースダイヤを取り返しました！"}, "eventItems[5] 0->1"},
    {27, kItemKindEvent, {"Get : ゴールドカード", "ゴールドカードを獲得しました！", "全てのショップで2割引で買い物できます。"},
     "eventItems[6] 0->1"},
    {28, kItemKindEvent, {"Get : ショットパワーアップ", "ショットパワーアップを獲得しました！", "全ショットの威力が少し上昇します。"},
     "eventItems[7] 0->1"},
    {29, kItemKindEvent, {"Get : ショットレンジアップ", "ショットレンジアップを獲得しました！", "全ショットの飛距離が少し伸びます。"},
     "eventItems[8] 0->1"},
    {30, kItemKindEvent, {"Get : ショットスピードアップ", "ショットスピードアップを獲得しました！", "全ショットの連射速度が少し速くなります。"},
     "eventItems[9] 0->1"},
    {31, kItemKindEvent, {"Get : デストロイパワー", "デストロイパワーを獲得しました！", "全ショットで壁が壊せるようになります。"},
     "eventItems[10] 0->1"},
};

TEST(Items, EveryIdShowsItsLinesAndIconAndChangesOnlyWhatItSays) {
    ASSERT_EQ(sizeof kItemCases / sizeof kItemCases[0], static_cast<size_t>(kItemCount));
    for (const ItemCase& c : kItemCases) {
        ResetProgressRecord();
        const ProgressRecord before = progress;
        const char* lines[kItemLines] = {"stale", "stale", "stale"};
        int icon = -99;
        ApplyItem(c.id, lines, &icon);
        for (int i = 0; i < kItemLines; ++i) EXPECT_EQ(Line(lines[i]), Line(c.lines[i])) << "id " << c.id << " line " << i + 1;
        EXPECT_EQ(icon, c.id) << "id " << c.id;
        EXPECT_EQ(ItemKind(c.id), c.kind) << "id " << c.id;
        EXPECT_EQ(Changes(before, progress), c.changes) << "id " << c.id;
        EXPECT_EQ(IsStone(c.id), c.id >= 23 && c.id <= 26) << "id " << c.id;
    }
}

// Shield and the four later shots say "learnt" when their level was 0; every other level, and
// these from 1 on, say it went up. The level goes up by one either way.
TEST(Items, LevelsReadLearntOnlyFromZero) {
    struct LevelCase {
        int id;
        int& (*level)();
        int before;
        const char* line2;
    };
    const LevelCase kCases[] = {
        {14, [] () -> int& { return progress.shieldLevel; }, 0, "シールドを覚えました！"},
        {14, [] () -> int& { return progress.shieldLevel; }, 1, "シールドLVが上がりました！"},
        {16, [] () -> int& { return progress.shotLevels[1]; }, 0, "ワイドショットを覚えました！"},
        {16, [] () -> int& { return progress.shotLevels[1]; }, 2, "ワイドショットLVが上がりました！"},
        {17, [] () -> int& { return progress.shotLevels[2]; }, 0, "レーザーショットを覚えました！"},
        {17, [] () -> int& { return progress.shotLevels[2]; }, 1, "レーザーショットLVが上がりました！"},
        {18, [] () -> int& { return progress.shotLevels[3]; }, 0, "ブレイクショットを覚えました！"},
        {18, [] () -> int& { return progress.shotLevels[3]; }, 1, "ブレイクショットLVが上がりました！"},
        {19, [] () -> int& { return progress.shotLevels[4]; }, 0, "マジカルショットを覚えました！"},
        {19, [] () -> int& { return progress.shotLevels[4]; }, 4, "マジカルショットLVが上がりました！"},
        // No "learnt" wording exists for these: a level of 0 still reads "went up".
        {15, [] () -> int& { return progress.shotLevels[0]; }, 0, "ノーマルショットLVが上がりました！"},
        {12, [] () -> int& { return progress.speedLevel; }, 0, "スピードLVが上がりました！"},
        {10, [] () -> int& { return progress.magicRecoveryLevel; }, 7, "マジック自然回復LVが上がりました！"},
    };
    for (const LevelCase& c : kCases) {
        ResetProgressRecord();
        c.level() = c.before;
        const char* lines[kItemLines];
        int icon = 0;
        ApplyItem(c.id, lines, &icon);
        EXPECT_EQ(Line(lines[1]), Line(c.line2)) << "id " << c.id << " from " << c.before;
        EXPECT_EQ(c.level(), c.before + 1) << "id " << c.id << " from " << c.before;
    }
}

// The first potion is kept for later; a second one, with the first still held, is drunk at once.
TEST(Items, ASecondPotionRefillsLifeAndOneIsStillHeld) {
    ResetProgressRecord();
    progress.lifePoints = 40;
    const char* lines[kItemLines];
    int icon = 0;
    ApplyItem(20, lines, &icon);
    EXPECT_EQ(progress.lifePoints, 40);
    EXPECT_EQ(progress.eventItems[kItemLifePotion], 1);
    ApplyItem(20, lines, &icon);
    EXPECT_EQ(progress.lifePoints, 128);
    EXPECT_EQ(progress.eventItems[kItemLifePotion], 1);
    EXPECT_EQ(Line(lines[1]), Line("ライフポーションを獲得しました！"));
}

// Life up raises what is left as well as the maximum, so a hurt player stays as far below it.
TEST(Items, LifeUpRaisesTheCurrentLifeOfAHurtPlayer) {
    ResetProgressRecord();
    progress.lifePoints = 100;
    const char* lines[kItemLines];
    int icon = 0;
    ApplyItem(8, lines, &icon);
    EXPECT_EQ(progress.lifePoints, 116);
    EXPECT_EQ(progress.maxLifePoints, 144);
}

// Ids past the table (the icon sheet's switch cells 32..35 included) name nothing: no text, no
// icon, no change.
TEST(Items, AnIdOutsideTheTableGivesNothing) {
    for (int id : {-1, 32, 35, 36, 1000}) {
        ResetProgressRecord();
        const ProgressRecord before = progress;
        const char* lines[kItemLines] = {"stale", "stale", "stale"};
        int icon = 0;
        ApplyItem(id, lines, &icon);
        for (int i = 0; i < kItemLines; ++i) EXPECT_EQ(lines[i], nullptr) << "id " << id << " line " << i + 1;
        EXPECT_EQ(icon, kNoItemIcon) << "id " << id;
        EXPECT_EQ(Changes(before, progress), "") << "id " << id;
        EXPECT_EQ(IsStone(id), 0) << "id " << id;
        EXPECT_EQ(ItemKind(id), kNoItemKind) << "id " << id;
    }
}

}  // namespace
