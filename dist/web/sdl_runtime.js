// SDL2's audio (2.26) calls two of the runtime's functions from its inline JavaScript without
// asking for them, so the link leaves them out and opening the audio throws. Asking for them here,
// through a function the link is told to keep, puts them in.
mergeInto(LibraryManager.library, {
  hoshinagi_sdl_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  hoshinagi_sdl_runtime: function () {},
});
