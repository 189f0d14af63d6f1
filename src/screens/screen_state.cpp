// Definitions of the screens' shared state (screen_state.h says what each value means) and its
// part of the harness's dump. Nothing here belongs to a game in play, so a new game resets none
// of it; EnterTitle sets the title's part.
#include "screens/screen_state.h"

#include "core/core_state.h"
#include "core/json_writer.h"
#include "platform/platform.h"
#include "screens/config_screen.h"

int backgroundImages[kBackgroundImages] = {kNoHandle, kNoHandle, kNoHandle};
int titleWindowFrame = kNoHandle;
int titleWindowBack = kNoHandle;

int titleSkyScroll = 0;
int titleFrontScroll = 0;
GameString slotLabels[kSlotLabels];
MenuCursor titleCursor = {};

int boxPhase = kBoxOpening;
int boxFrame = 0;
int slotChoice = kSlotChoiceNone;
BoxCursor boxCursor = {};

int endingPage = 0;
int endingFrames = 0;

MenuCursor statusCursor = {};

MenuCursor homeCursor = {};

ShopEntry shopEntries[kShopEntries] = {};
MenuCursor shopCursor = {};

void DumpScreenState(JsonWriter& json) {
    json.BeginObject("ending");
    json.Int("endingPage", endingPage);
    json.Int("endingFrames", endingFrames);
    json.EndObject();
    json.BeginObject("config");
    // The flag is 1 only on the title while the progress record's saveSlot holds kConfigSubScreen;
    // its row is boxCursor's index, the same cursor the slot box uses and that is dumped again
    // under "title".
    json.Int("open", scene == kSceneTitle && progress.saveSlot == kConfigSubScreen);
    json.Int("row", boxCursor.index);
    json.EndObject();
    json.BeginObject("title");
    json.BeginObject("cursor");
    json.Int("index", titleCursor.index);
    json.Int("y", titleCursor.y);
    json.Int("moving", titleCursor.moving);
    json.EndObject();
    json.Int("boxPhase", boxPhase);
    json.Int("boxFrame", boxFrame);
    json.Int("slotChoice", slotChoice);
    json.BeginObject("boxCursor");
    json.Int("index", boxCursor.index);
    json.Int("y", boxCursor.y);
    json.Int("moving", boxCursor.moving);
    json.EndObject();
    json.BeginArray("slotLabels");
    // A null name writes each label as a bare array element; the array always holds kSlotLabels
    // entries, even before the title has built them.
    for (const GameString& label : slotLabels) json.GameText(nullptr, label.Text());
    json.EndArray();
    json.EndObject();
    // Only the status cursor's x is dumped: the other screens' cursors never move sideways, and
    // the title's box cursor has no x.
    json.BeginObject("status");
    json.BeginObject("cursor");
    json.Int("index", statusCursor.index);
    json.Int("x", statusCursor.x);
    json.Int("y", statusCursor.y);
    json.Int("moving", statusCursor.moving);
    json.EndObject();
    json.EndObject();
    json.BeginObject("home");
    json.BeginObject("cursor");
    json.Int("index", homeCursor.index);
    json.Int("y", homeCursor.y);
    json.Int("moving", homeCursor.moving);
    json.EndObject();
    json.EndObject();
    json.BeginObject("shop");
    json.BeginObject("cursor");
    json.Int("index", shopCursor.index);
    json.Int("y", shopCursor.y);
    json.Int("moving", shopCursor.moving);
    json.EndObject();
    json.BeginArray("entries");
    // The price is dumped as it stands, so a sold-out entry shows -1 once a shop frame has drawn
    // the list or a sale has taken the last one.
    for (const ShopEntry& entry : shopEntries) {
        json.BeginObject(nullptr);
        json.Int("code", entry.code);
        json.Int("stockId", entry.stockId);
        json.Int("price", entry.price);
        json.GameText("priceText", entry.priceText);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}
