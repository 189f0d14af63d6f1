// Runs inside the game's module before it starts: the lasting storage for saves and settings,
// and the music that arrives after the game has started.
//
// Saves and settings live in the browser's IndexedDB, mounted where the game keeps the player's
// data (its XDG_DATA_HOME). It is read in before the game starts and written out by the game
// itself whenever it has written a save or the settings (the safe write's last step). A browser
// that refuses the storage (private mode, no quota) leaves it in memory: the game then says that
// a save failed, and play goes on.
var hoshinagiStorageRoot = "/persistent";

Module.hoshinagiStorage = { root: hoshinagiStorageRoot, lasting: false };
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = hoshinagiStorageRoot;
  FS.mkdir(hoshinagiStorageRoot);
  if (typeof indexedDB === "undefined" || !indexedDB) return;
  try {
    FS.mount(IDBFS, {}, hoshinagiStorageRoot);
  } catch (error) {
    return;
  }
  addRunDependency("hoshinagi-storage");
  FS.syncfs(true, function (error) {
    Module.hoshinagiStorage.lasting = !error;
    removeRunDependency("hoshinagi-storage");
  });
});

// Files of a package that is still on its way (the page fetches the music after the game has
// started): the game waits for one of these rather than taking it for missing. The build puts
// their names here (late_files.js).
Module.hoshinagiArriving = Module.hoshinagiArriving || new Set();
Module.hoshinagiLateFailed = false;
// The files are the game's to read as bytes; the runtime need not decode pictures or sounds.
Module.noImageDecoding = true;
Module.noAudioDecoding = true;
