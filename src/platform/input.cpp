// Keyboard, first game pad and the harness's scripted keys, folded into one input word.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform_internal.h"
#include "safe_write.h"

namespace {

constexpr int kButtonBitBase = 4;
constexpr int kButtonCount = 10;
constexpr int kDownBit = 0x1;
constexpr int kLeftBit = 0x2;
constexpr int kRightBit = 0x4;
constexpr int kUpBit = 0x8;
constexpr Sint16 kStickDeadZone = 12000;
constexpr size_t kScriptLineBytes = 1024;
// Steps of a recording, reserved before the first frame so that recording never allocates in a
// frame: at 16 bytes a step this is 1 MiB, some 65 thousand changes of the held keys.
constexpr size_t kRecordCapacity = 65536;
constexpr int kNoFrameYet = 0;

// The default keyboard table: each bit and the keys that set it, read by position (scancode) so
// that the keys keep their places on any layout.
struct KeyBit {
    SDL_Scancode key;
    int bit;
};
constexpr KeyBit kKeyTable[] = {
    {SDL_SCANCODE_DOWN, kDownBit},   {SDL_SCANCODE_KP_2, kDownBit},
    {SDL_SCANCODE_LEFT, kLeftBit},   {SDL_SCANCODE_KP_4, kLeftBit},
    {SDL_SCANCODE_RIGHT, kRightBit}, {SDL_SCANCODE_KP_6, kRightBit},
    {SDL_SCANCODE_UP, kUpBit},       {SDL_SCANCODE_KP_8, kUpBit},
    {SDL_SCANCODE_Z, 1 << 4},        {SDL_SCANCODE_X, 1 << 5},
    {SDL_SCANCODE_C, 1 << 6},        {SDL_SCANCODE_A, 1 << 7},
    {SDL_SCANCODE_S, 1 << 8},        {SDL_SCANCODE_D, 1 << 9},
    {SDL_SCANCODE_Q, 1 << 10},       {SDL_SCANCODE_W, 1 << 11},
    {SDL_SCANCODE_ESCAPE, 1 << 12},  {SDL_SCANCODE_SPACE, 1 << 13},
};

// Pad buttons 1 to 10 in the order the game numbers them.
constexpr SDL_GameControllerButton kPadButtons[kButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// The game's own key numbers (Escape is 1) for KeyDown, and the keys they stand for.
struct ScanCode {
    int code;
    SDL_Scancode key;
    int scriptBit;
};
constexpr ScanCode kScanCodes[] = {
    {kScanEscape, SDL_SCANCODE_ESCAPE, 1 << 12},
    {0x2C, SDL_SCANCODE_Z, 1 << 4},      {0x2D, SDL_SCANCODE_X, 1 << 5},
    {0x2E, SDL_SCANCODE_C, 1 << 6},      {0x1E, SDL_SCANCODE_A, 1 << 7},
    {0x1F, SDL_SCANCODE_S, 1 << 8},      {0x20, SDL_SCANCODE_D, 1 << 9},
    {0x10, SDL_SCANCODE_Q, 1 << 10},     {0x11, SDL_SCANCODE_W, 1 << 11},
    {0x39, SDL_SCANCODE_SPACE, 1 << 13}, {0xC8, SDL_SCANCODE_UP, kUpBit},
    {0xD0, SDL_SCANCODE_DOWN, kDownBit}, {0xCB, SDL_SCANCODE_LEFT, kLeftBit},
    {0xCD, SDL_SCANCODE_RIGHT, kRightBit},
};

struct ScriptName {
    const char* name;
    int bit;
};
constexpr ScriptName kScriptNames[] = {
    {"Up", kUpBit}, {"Down", kDownBit}, {"Left", kLeftBit}, {"Right", kRightBit},
    {"Z", 1 << 4},  {"X", 1 << 5},      {"C", 1 << 6},      {"A", 1 << 7},
    {"S", 1 << 8},  {"D", 1 << 9},      {"Q", 1 << 10},     {"W", 1 << 11},
    {"Esc", 1 << 12}, {"Space", 1 << 13},
};

// One line of the input script: from `frame` on, `keys` are held (and the window is closed
// when `close` is set).
struct ScriptStep {
    int64_t frame;
    int keys;
    bool close;
};

struct InputState {
    SDL_GameController* pad = nullptr;
    std::vector<ScriptStep> script;
    size_t scriptPos = 0;     // steps before this one have begun
    int scriptKeys = 0;
    bool scriptClosed = false;
    KeySource keySource = nullptr;
    // Keys and buttons pressed among this frame's events, whether or not they are still held: a
    // tap pressed and let go between two frames (a browser or a system stalling a frame) counts
    // as held for the one frame that sees it, instead of never happening.
    int tappedKeys = 0;
};
InputState input;

// --record: the keys the game saw, one step per change, in the script's own format. The keys
// seen in one frame are gathered first (a frame may read them more than once) and become a step
// when the next frame reads keys, or at exit.
struct RecordState {
    const char* path = nullptr;
    std::vector<ScriptStep> steps;
    ScriptStep pending = {kNoFrameYet, 0, false};
    int lastKeys = 0;             // what the steps so far leave held; none at the start
    bool lastClosed = false;
    int64_t cutAtFrame = 0;       // the first change that did not fit, 0 when all did
};
RecordState recording;

bool SameName(const char* a, size_t n, const char* b) {
    if (std::strlen(b) != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Parses "Z+Left", "-" or "close" into a step; false with a message on a bad name.
bool ParseKeys(const char* s, size_t n, ScriptStep& step, std::string& error) {
    if (n == 1 && s[0] == '-') return true;
    size_t start = 0;
    while (start <= n) {
        size_t end = start;
        while (end < n && s[end] != '+') ++end;
        size_t len = end - start;
        const char* name = s + start;
        bool found = false;
        if (SameName(name, len, "close")) {
            step.close = true;
            found = true;
        }
        for (const ScriptName& k : kScriptNames) {
            if (!found && SameName(name, len, k.name)) {
                step.keys |= k.bit;
                found = true;
            }
        }
        if (!found) {
            error = "unknown key '" + std::string(name, len) + "'";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool ParseScriptLine(char* line, std::vector<ScriptStep>& steps, std::string& error) {
    if (char* hash = std::strchr(line, '#')) *hash = '\0';
    const char* p = line;
    const char* end = line + std::strlen(line);
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n')) --end;
    if (p == end) return true;
    ScriptStep step = {0, 0, false};
    auto [afterNumber, ec] = std::from_chars(p, end, step.frame);
    if (ec != std::errc() || step.frame < 1) {
        error = "expected a frame number of 1 or more";
        return false;
    }
    p = afterNumber;
    if (p == end || (*p != ' ' && *p != '\t')) {
        error = "expected keys after the frame number";
        return false;
    }
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (!ParseKeys(p, static_cast<size_t>(end - p), step, error)) return false;
    if (!steps.empty() && step.frame < steps.back().frame) {
        error = "frames must not go backwards";
        return false;
    }
    steps.push_back(step);
    return true;
}

void OpenFirstPad() {
    if (input.pad) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        input.pad = SDL_GameControllerOpen(i);
        if (input.pad) return;
    }
}

int PadBits() {
    if (!input.pad) return 0;
    int bits = 0;
    for (int b = 0; b < kButtonCount; ++b) {
        if (SDL_GameControllerGetButton(input.pad, kPadButtons[b])) bits |= 1 << (kButtonBitBase + b);
    }
    if (SDL_GameControllerGetButton(input.pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= kDownBit;
    if (SDL_GameControllerGetButton(input.pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= kLeftBit;
    if (SDL_GameControllerGetButton(input.pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= kRightBit;
    if (SDL_GameControllerGetButton(input.pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= kUpBit;
    Sint16 sx = SDL_GameControllerGetAxis(input.pad, SDL_CONTROLLER_AXIS_LEFTX);
    Sint16 sy = SDL_GameControllerGetAxis(input.pad, SDL_CONTROLLER_AXIS_LEFTY);
    if (sx < -kStickDeadZone) bits |= kLeftBit;
    if (sx > kStickDeadZone) bits |= kRightBit;
    if (sy < -kStickDeadZone) bits |= kUpBit;
    if (sy > kStickDeadZone) bits |= kDownBit;
    return bits;
}

int PadButtonBits(Uint8 button) {
    for (int b = 0; b < kButtonCount; ++b) {
        if (kPadButtons[b] == button) return 1 << (kButtonBitBase + b);
    }
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kDownBit;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kLeftBit;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kRightBit;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return kUpBit;
    default: return 0;
    }
}

int KeyBits(SDL_Scancode key) {
    int bits = 0;
    for (const KeyBit& k : kKeyTable) {
        if (k.key == key) bits |= k.bit;
    }
    return bits;
}

void NoteTap(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) input.tappedKeys |= KeyBits(event.key.keysym.scancode);
    if (event.type == SDL_CONTROLLERBUTTONDOWN) input.tappedKeys |= PadButtonBits(event.cbutton.button);
}

int KeyboardBits() {
    if (!video.window) return 0;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    int bits = 0;
    for (const KeyBit& k : kKeyTable) {
        if (keys[k.key]) bits |= k.bit;
    }
    return bits;
}

// Turns the frame gathered last into a step when it changed what is held.
void CommitPendingFrame() {
    const ScriptStep& p = recording.pending;
    if (p.frame == kNoFrameYet) return;
    if (p.keys == recording.lastKeys && p.close == recording.lastClosed) return;
    if (recording.steps.size() >= kRecordCapacity) {
        if (recording.cutAtFrame == 0) recording.cutAtFrame = p.frame;
        return;
    }
    recording.steps.push_back(p);
    recording.lastKeys = p.keys;
    recording.lastClosed = p.close;
}

// Adds what the frame now being drawn saw to the recording.
void NoteFrameInput(int keys, bool closed) {
    if (!recording.path) return;
    int64_t frame = video.presentedFrames + 1;
    if (recording.pending.frame != frame) {
        CommitPendingFrame();
        recording.pending = ScriptStep{frame, 0, false};
    }
    recording.pending.keys |= keys;
    recording.pending.close = recording.pending.close || closed;
}

void AppendStepLine(const ScriptStep& step, std::string& text) {
    text += std::to_string(step.frame);
    text += ' ';
    size_t namesStart = text.size();
    for (const ScriptName& k : kScriptNames) {
        if (!(step.keys & k.bit)) continue;
        if (text.size() > namesStart) text += '+';
        text += k.name;
    }
    if (step.close) text += text.size() > namesStart ? "+close" : "close";
    if (text.size() == namesStart) text += '-';
    text += '\n';
}

void WriteRecording() {
    if (!recording.path) return;
    CommitPendingFrame();
    std::string text;
    for (const ScriptStep& step : recording.steps) AppendStepLine(step, text);
    if (SafeWriteSystemFile(recording.path, text.data(), static_cast<int64_t>(text.size())) != 1) {
        std::fprintf(stderr, "hoshinagi: cannot write the recording %s: %s\n", recording.path, std::strerror(errno));
    }
    if (recording.cutAtFrame != 0) {
        std::fprintf(stderr, "hoshinagi: the recording %s is full: it ends before frame %lld\n", recording.path,
                     static_cast<long long>(recording.cutAtFrame));
    }
    recording = RecordState{};
}

}  // namespace

// Reads the whole script at configuration time so that a bad file fails before anything starts.
bool LoadInputScript(const char* path) {
    input.script.clear();
    input.scriptPos = 0;
    input.scriptKeys = 0;
    input.scriptClosed = false;
    if (!path) return true;
    FILE* f = OpenRegularFile(path);
    if (!f) {
        std::fprintf(stderr, "hoshinagi: cannot read input file %s: %s\n", path, std::strerror(errno));
        return false;
    }
    char line[kScriptLineBytes];
    int lineNo = 0;
    std::string error;
    bool ok = true;
    while (std::fgets(line, sizeof line, f)) {
        ++lineNo;
        if (!ParseScriptLine(line, input.script, error)) {
            std::fprintf(stderr, "hoshinagi: %s:%d: %s\n", path, lineNo, error.c_str());
            ok = false;
            break;
        }
    }
    std::fclose(f);
    return ok;
}

void SetKeySource(KeySource source) { input.keySource = source; }

// Brings the scripted keys up to the frame about to be drawn.
void AdvanceScriptedInput(int64_t nextFrame) {
    if (input.keySource) {
        bool close = false;
        input.scriptKeys = input.keySource(nextFrame, close);
        if (close) input.scriptClosed = true;
        return;
    }
    while (input.scriptPos < input.script.size() && input.script[input.scriptPos].frame <= nextFrame) {
        const ScriptStep& s = input.script[input.scriptPos++];
        input.scriptKeys = s.keys;
        if (s.close) input.scriptClosed = true;
    }
}

bool ScriptedWindowClose() { return input.scriptClosed; }

bool StartInput() {
    AdvanceScriptedInput(1);
    recording = RecordState{};
    recording.path = platformConfig.options.recordPath;
    if (recording.path) recording.steps.reserve(kRecordCapacity);
    if (platformConfig.options.headless) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenFirstPad();
    return true;
}

void StopInput() {
    WriteRecording();
    if (input.pad) SDL_GameControllerClose(input.pad);
    input.pad = nullptr;
}

void BeginFrameEvents() { input.tappedKeys = 0; }

void PumpInputEvent(const SDL_Event& event) {
    NoteTap(event);
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        OpenFirstPad();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && input.pad) {
        SDL_Joystick* joy = SDL_GameControllerGetJoystick(input.pad);
        if (joy && SDL_JoystickInstanceID(joy) == event.cdevice.which) {
            SDL_GameControllerClose(input.pad);
            input.pad = nullptr;
            OpenFirstPad();
        }
    }
}

int ReadInputState(int /*devices*/) {
    int keys = KeyboardBits() | PadBits() | input.scriptKeys | input.tappedKeys;
    NoteFrameInput(keys, false);
    return keys;
}

void NoteWindowClosed() { NoteFrameInput(0, true); }

int KeyDown(int scanCode) {
    for (const ScanCode& s : kScanCodes) {
        if (s.code != scanCode) continue;
        bool held = ((input.scriptKeys | input.tappedKeys) & s.scriptBit) ||
                    (video.window && SDL_GetKeyboardState(nullptr)[s.key]);
        if (held) NoteFrameInput(s.scriptBit, false);
        return held ? 1 : 0;
    }
    return 0;
}
