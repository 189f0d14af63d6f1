// What differs in a browser: the one place that talks to the page. Compiled only for the web
// build; every other file calls these from a few places marked "In a browser".
//
// The game runs as it does everywhere, in one long loop, and gives the browser its turn by
// sleeping (ASYNCIFY unwinds the stack into the page's event loop and rewinds it later): once a
// frame at least, so that the canvas is shown and keys arrive.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform_internal.h"

namespace {

// Under the virtual clock (the harness in a page) frames need no waits: the page is given its
// turn every this many frames, enough to stay responsive without a timer's delay per frame.
constexpr int64_t kFastFramesPerYield = 32;
// A file still on its way is looked for again this often, for at most this long: past that the
// connection has failed in all but name, and the file is missing as any other would be.
constexpr int kArrivalPollMillis = 50;
constexpr int kMostArrivalWaitMillis = 60000;

struct WebState {
    bool sleptThisFrame = false;
};
WebState web;

}  // namespace

// The lasting storage (IndexedDB, mounted by the page before the game starts) is written out
// when `directory` lies in it; the page answers 0 when the browser refuses it (private mode,
// quota) or never gave it, and 1 at once for a directory that is not meant to last.
EM_ASYNC_JS(int, PersistStorage, (const char* directory), {
    const storage = Module.hoshinagiStorage;
    const path = UTF8ToString(directory);
    if (!storage || !(path === storage.root || path.startsWith(storage.root + "/"))) return 1;
    if (!storage.lasting) return 0;
    return await new Promise(resolve => FS.syncfs(false, error => resolve(error ? 0 : 1)));
});

EM_JS(void, OfferDownload, (const uint8_t* bytes, int size, const char* name), {
    const data = HEAPU8.slice(bytes, bytes + size);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([data], {type: "image/png"}));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

EM_JS(int, PageSaysArriving, (const char* path), {
    return Module.hoshinagiArriving && Module.hoshinagiArriving.has(UTF8ToString(path)) && !Module.hoshinagiLateFailed ? 1 : 0;
});

// The frames presented so far, for the page and its tests to pace themselves by.
EM_JS(void, TellPageFrame, (double frame), {
    Module.hoshinagiFrame = frame;
});

EM_JS(void, TellPageGameEnded, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

void WebSleep(int ms) {
    web.sleptThisFrame = true;
    emscripten_sleep(static_cast<unsigned>(ms > 0 ? ms : 0));
}

void WebFramePresented(int64_t frame) {
    TellPageFrame(static_cast<double>(frame));
    const bool due = VirtualClock() ? frame % kFastFramesPerYield == 0 : !web.sleptThisFrame;
    if (due) emscripten_sleep(0);
    web.sleptThisFrame = false;
}

bool WebPersist(const char* directory) { return PersistStorage(directory) == 1; }

void WebOfferPicture(const std::vector<uint8_t>& png, const char* name) {
    OfferDownload(png.data(), static_cast<int>(png.size()), name);
}

void WebGameEnded() { TellPageGameEnded(); }

FILE* WebOpenArriving(const char* utf8Path) {
    for (int waited = 0; waited < kMostArrivalWaitMillis && PageSaysArriving(utf8Path); waited += kArrivalPollMillis) {
        WebSleep(kArrivalPollMillis);
        if (FILE* file = OpenRegularFile(utf8Path)) return file;
    }
    return nullptr;
}

#endif
