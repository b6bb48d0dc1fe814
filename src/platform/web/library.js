// The page's side of the browser backend: functions the C++ calls.
mergeInto(LibraryManager.library, {
  // The script hook is there: window.wordpic.ready resolves. (It also brings in what SDL's
  // audio calls from the page and emscripten leaves out by itself.)
  wordpic_scripts_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  wordpic_scripts_ready: function () {
    if (Module.wordpicReady) Module.wordpicReady();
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
