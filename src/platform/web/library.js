// The page's side of the browser backend: functions the C++ calls.
mergeInto(LibraryManager.library, {
  // The script hook is there: window.wordpic.ready resolves. (It also brings in what SDL's
  // audio calls from the page and emscripten leaves out by itself.)
  wordpic_scripts_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  wordpic_scripts_ready: function () {
    if (Module.wordpicReady) Module.wordpicReady();
  },

  // The page's audio stops while nothing plays (browser_mixer.cpp). Only a context that runs
  // (the player's first click or key let it) is suspended, and only that one resumed.
  wordpic_audio_suspend: function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state !== 'running') return;
    Module.wordpicAudioQuiet = true;
    context.suspend();
  },
  wordpic_audio_resume: function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || !Module.wordpicAudioQuiet) return;
    Module.wordpicAudioQuiet = false;
    context.resume();
  },

  // An address in a new tab (the share composers' pages, mailto: and store links alike).
  wordpic_open_url__sig: 'ii',
  wordpic_open_url: function (url) {
    var opened = window.open(UTF8ToString(url), '_blank', 'noopener');
    // With noopener the browser gives null even when it opened the tab; a blocked pop-up
    // cannot be told apart, so the request counts as made.
    return opened === undefined ? 0 : 1;
  },
});
