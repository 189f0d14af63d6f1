// The status screen's entries: their places, icons, levels and descriptions.
#include "screens/status_entries.h"

#include <cstdio>

#include "core/core_state.h"

namespace {

// Entries 0..13 take icon cells 8..21; the event items skip cell 22 and take 23..31.
constexpr int kFirstEntryIcon = 8;
// Added from kEntryFirstEventItem on. For example, entry 13 takes cell 21, but entry 14 takes cell
// 8 + 1 + 14 = 23, and entry 22 takes cell 31.
constexpr int kEventItemIconSkip = 1;

// The levels of entries 2..11; the points above them show figures instead.
constexpr int kFirstLevelEntry = kEntryMagicRecovery;
// Indexed by entry minus kFirstLevelEntry: entry 2 reads magicRecoveryLevel and entry 11 reads
// shotLevels[4]. These are pointers, so every call sees the current progress.
constexpr const int* kEntryLevels[] = {
    &progress.magicRecoveryLevel, &progress.defenseLevel, &progress.speedLevel, &progress.jumpLevel,
    &progress.shieldLevel,        &progress.shotLevels[0], &progress.shotLevels[1], &progress.shotLevels[2],
    &progress.shotLevels[3],      &progress.shotLevels[4],
};

// The event item each entry from 12 on stands for.
constexpr int kFirstItemEntryItem = kItemLifePotion;

// One per entry, indexed by entry number; line2 is empty where an entry has only one line.
struct DescriptionText {
    const char* title;   // an entry with a level gets the level and ")" after it
    const char* line1;
    const char* line2;
};

constexpr DescriptionText kDescriptions[kStatusEntries] = {
    {"ライフポイント", "この数値が0になると主人公は倒れてしまいます。", "倒れるとセーブした場所からやり直しなので注意。"},
    {"マジックポイント", "攻撃したりすると消費します。", "常時少しずつ回復していきます。"},
    {"マジックポイント回復力 (LV", "このLVが高いほどマジックポイントが早く回復します。", ""},
    {"ディフェンスレベル (LV", "このLVが高いほど受けるダメージが減ります。", ""},
    {"スピードレベル (LV", "このLVが高いほど移動が速くなります。", ""},
    {"ジャンプレベル (LV", "このLVが高いほど高くジャンプできます。", ""},
    {"シールドレベル (LV", "このLVが高いほどシールドの持続時間が延びます。", "また、防げるショットの種類も増えます。"},
    {"ノーマルショット (LV", "長所も短所もなく扱いやすい基本ショットです。", "どんな場面でも使っていけます。"},
    {"ワイドショット (LV", "数発のショットを同時に扇状に放ちます。", "敵に密着して発射すると非常に強力です。"},
    {"レーザーショット (LV", "壁も敵も貫通するショットを放ちます。", "飛距離も長く便利ですが、威力が弱めです。"},
    {"ブレイクショット (LV", "非常に強力な威力をもつショットを放ちます。", "一部の壁やブロックを壊すことができます。"},
    {"マジカルショット (LV", "このショットで敵を倒すと敵がブロックになります。", "ただしショットの能力は他のショットよりも低めです。"},
    {"ライフポーション [消費アイテム]", "使用するとライフポイントが全回復します。", "決定ボタンを押すと使用できます。"},
    {"リターンクリスタル [消費アイテム]", "使用すると地上に戻ることができます。", "決定ボタンを押すと使用できます。"},
    {"ファイアルビー [イベントアイテム]", "四宝のひとつ。", "紅に燃ゆる炎の象徴。"},
    {"アクアサファイア [イベントアイテム]", "四宝のひとつ。", "蒼く透き通った水の象徴。"},
    {"ウィンドエメラルド [イベントアイテム]", "四宝のひとつ。", "翠輝く風の象徴。"},
    {"アースダイヤ [イベントアイテム]", "四宝のひとつ。", "琥珀色に染まった大地の象徴。"},
    {"ゴールドカード [イベントアイテム]", "お得意様ご用達。", "全てのショップで2割引で買い物できます。"},
    {"ショットパワーアップ [イベントアイテム]", "不思議な赤い魔方陣。", "全ショットの威力が少し上昇します。"},
    {"ショットレンジアップ [イベントアイテム]", "不思議な青い魔方陣。", "全ショットの飛距離が少し伸びます。"},
    {"ショットスピードアップ [イベントアイテム]", "不思議な緑の魔方陣。", "全ショットの連射速度が少し速くなります。"},
    {"デストロイパワー [イベントアイテム]", "不思議な茶色の魔方陣。", "全ショットで壊せる壁等が破壊できるようになります。"},
};

// Only StatusEntryShown checks the range; the other lookups index their tables with the index as
// given.
int ValidEntry(int index) { return index >= 0 && index < kStatusEntries; }

int IsStat(int index) { return index <= kEntryLastStat; }

}  // namespace

// A stat's column is index / kStatsPerColumn and its row is index % kStatsPerColumn. Potion and
// crystal run from the first column's x. Destroy power has its own fixed x, and the other event
// items run from kFirstEventItemX by kItemPitch.
EntryPlace StatusEntryPlace(int index) {
    if (IsStat(index)) {
        return {kFirstColumnX + kStatColumnPitch * (index / kStatsPerColumn), kTopRowY + kStatRowPitch * (index % kStatsPerColumn)};
    }
    if (index < kEntryFirstEventItem) return {kFirstColumnX + kItemPitch * (index - kEntryPotion), kItemRowY};
    if (index == kEntryDestroyPower) return {kDestroyPowerX, kItemRowY};
    return {kFirstEventItemX + kItemPitch * (index - kEntryFirstEventItem), kItemRowY};
}

int StatusEntryIcon(int index) {
    if (index < kEntryFirstEventItem) return kFirstEntryIcon + index;
    return kFirstEntryIcon + kEventItemIconSkip + index;
}

// Only entries from magic recovery through the last stat have a level; the two point entries do
// not.
int StatusEntryHasLevel(int index) { return index >= kFirstLevelEntry && IsStat(index); }

int StatusEntryLevel(int index) {
    // An entry without a level reads as level 0.
    if (!StatusEntryHasLevel(index)) return 0;
    return *kEntryLevels[index - kFirstLevelEntry];
}

int StatusEntryShown(int index) {
    if (!ValidEntry(index)) return 0;
    // Item entries map in order onto the event items starting at the life potion, and an item
    // shows only while its flag is exactly 1.
    if (!IsStat(index)) return progress.eventItems[kFirstItemEntryItem + index - kEntryPotion] == 1;
    // The shield and the shots after the normal one show once learnt; the player always has the
    // points, the four basic levels and the normal shot.
    if (index == kEntryShield || index > kEntryNormalShot) return StatusEntryLevel(index) > 0;
    return 1;
}

// The title is emptied first, so an entry that is not shown yields an empty title, which the
// status screen takes as "draw no description".
void DescribeStatusEntry(int index, EntryDescription& out) {
    out.title[0] = '\0';
    out.line1 = "";
    out.line2 = "";
    if (!StatusEntryShown(index)) return;
    const DescriptionText& text = kDescriptions[index];
    out.line1 = text.line1;
    out.line2 = text.line2;
    if (!StatusEntryHasLevel(index)) {
        std::snprintf(out.title, sizeof out.title, "%s", text.title);
        return;
    }
    // For example, "ディフェンスレベル (LV" with level 3 becomes "ディフェンスレベル (LV3)". snprintf cuts the text
    // at the size of out.title.
    std::snprintf(out.title, sizeof out.title, "%s%d)", text.title, StatusEntryLevel(index));
}
