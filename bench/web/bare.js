// What SDL's audio calls from the page and emscripten leaves out by itself (as for the game).
mergeInto(LibraryManager.library, {
  bare_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  bare_keep_sdl_helpers: function () {},
});
