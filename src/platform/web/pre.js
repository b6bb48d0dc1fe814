// The page's start of the browser backend (runs before main):
// - the documents folder (/documents) lives in IndexedDB: it is read back before the game starts
//   and written after every change to it and when the page is hidden or closed; without
//   IndexedDB (private mode) the game plays on from memory, saying so once in the console;
// - window.wordpic.run(text) and window.wordpic.dump() reach the game's script commands;
//   window.wordpic.stats() counts its frames and tells whether the page rests.
Module.canvas = Module.canvas || document.getElementById('canvas');
Module.preRun = Module.preRun || [];

var wordpicDocs = {
  folder: '/documents',
  memoryOnly: false,
  syncing: false,
  again: false,

  memoryOnlyFrom: function (why) {
    if (wordpicDocs.memoryOnly) return;
    wordpicDocs.memoryOnly = true;
    console.warn('wordpic: progress is kept in memory only, not across a reload (' + why + ')');
  },

  // Writes the folder to IndexedDB once the running save is through (a save writes a temporary
  // file and renames it over the old one in the same turn of the page's event loop); a change
  // made while a write runs is written after it. A write that fails while nothing changed is
  // tried once more before the game says it plays from memory.
  sync: function () {
    if (wordpicDocs.memoryOnly) return;
    if (wordpicDocs.syncing) {
      wordpicDocs.again = true;
      return;
    }
    wordpicDocs.syncing = true;
    setTimeout(function () {
      wordpicDocs.write(1);
    }, 0);
  },

  write: function (triesLeft) {
    wordpicDocs.again = false;
    FS.syncfs(false, function (err) {
      if (err && !wordpicDocs.again && triesLeft > 0) {
        wordpicDocs.write(triesLeft - 1);
        return;
      }
      if (err && !wordpicDocs.again) {
        wordpicDocs.syncing = false;
        wordpicDocs.memoryOnlyFrom('IndexedDB refused a write: ' + err);
        return;
      }
      if (wordpicDocs.again) {
        wordpicDocs.write(1);  // what changed meanwhile (or made this write fail)
        return;
      }
      wordpicDocs.syncing = false;
    });
  },

  // Writes at once (the page is going away): no time for the event loop to come round.
  syncNow: function () {
    if (wordpicDocs.memoryOnly || wordpicDocs.syncing) return;
    wordpicDocs.syncing = true;
    wordpicDocs.write(0);
  },

  inFolder: function (path) {
    return typeof path === 'string' && path.indexOf(wordpicDocs.folder + '/') === 0;
  },

  // Every way a file of the folder changes (a save renames its temporary file over the old one)
  // schedules a write to IndexedDB.
  watch: function () {
    var rename = FS.rename, unlink = FS.unlink, close = FS.close;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (wordpicDocs.inFolder(to)) wordpicDocs.sync();
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(FS, arguments);
      if (wordpicDocs.inFolder(path)) wordpicDocs.sync();
      return result;
    };
    FS.close = function (stream) {
      var written = stream && (stream.flags & 3) !== 0 && wordpicDocs.inFolder(stream.path);
      var result = close.apply(FS, arguments);
      if (written) wordpicDocs.sync();
      return result;
    };
  },

  mount: function () {
    FS.mkdirTree(wordpicDocs.folder);
    FS.mkdirTree('/caches');
    if (typeof indexedDB === 'undefined' || indexedDB === null) {
      wordpicDocs.memoryOnlyFrom('this browser offers no IndexedDB');
      return;
    }
    try {
      FS.mount(IDBFS, {}, wordpicDocs.folder);
    } catch (e) {
      wordpicDocs.memoryOnlyFrom('IndexedDB cannot be used: ' + e);
      return;
    }
    addRunDependency('wordpic-documents');
    FS.syncfs(true, function (err) {
      if (err) wordpicDocs.memoryOnlyFrom('IndexedDB cannot be read: ' + err);
      wordpicDocs.watch();
      removeRunDependency('wordpic-documents');
    });
  },
};

Module.preRun.push(wordpicDocs.mount);

// The last changes reach IndexedDB before the page goes away.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') wordpicDocs.syncNow();
});
window.addEventListener('pagehide', function () {
  wordpicDocs.syncNow();
});

window.wordpic = (function () {
  var ready = new Promise(function (resolve) {
    Module.wordpicReady = resolve;
  });
  return {
    ready: ready,
    // Runs script lines; resolves when they are done, rejects with the failed line and why.
    run: function (text) {
      return ready.then(function () {
        var errors = Module.ccall('wordpic_run', 'string', ['string'], [String(text)]);
        if (errors) throw new Error(errors.trim());
      });
    },
    // The state as the script's dump step writes it.
    dump: function () {
      return JSON.parse(Module.ccall('wordpic_dump', 'string', [], []));
    },
    // For tests: the animation frames the game took, the loop's ticks, the animation frame whose
    // frame was shown last, and whether the page rests (takes no animation frames).
    stats: function () {
      return JSON.parse(Module.ccall('wordpic_stats', 'string', [], []));
    },
    // Whether progress reaches IndexedDB, and whether a write to it is still under way.
    storage: function () {
      return {memoryOnly: wordpicDocs.memoryOnly, syncing: wordpicDocs.syncing || wordpicDocs.again};
    },
  };
})();
