// The page's start of the browser backend (runs before main):
// - the documents folder (/documents) lives in IndexedDB: it is read back before the game starts
//   (the read begins as this script runs, while the game's code compiles and its resources load)
//   and copied there after every change to it and when the page is hidden or closed; without
//   IndexedDB (private mode) the game plays on from memory, saying so once in the console;
// - window.wordpic.run(text) and window.wordpic.dump() reach the game's script commands;
//   window.wordpic.stats() counts its frames and tells whether the page rests.
Module.canvas = Module.canvas || document.getElementById('canvas');
Module.preRun = Module.preRun || [];

// The documents folder and its copies to IndexedDB. Every change of the folder counts one: the
// game asks for the count after a save (its mark) and is told of each copy's outcome with the
// count the copy holds, so a save is done only once a copy that holds it has committed. One copy
// runs at a time; changes made during it are copied by the one that follows it.
var wordpicDocs = {
  folder: '/documents',
  memoryOnly: false,
  changes: 0,     // changes of the folder so far
  copied: 0,      // the changes up to here are in IndexedDB
  copying: false,
  due: null,      // the timer of a copy asked for by a change
  touched: {},    // paths changed since the last copy that committed
  listening: false,  // the game hears of the copies (once it runs)

  memoryOnlyFrom: function (why) {
    if (wordpicDocs.memoryOnly) return;
    wordpicDocs.memoryOnly = true;
    console.warn('wordpic: progress is kept in memory only, not across a reload (' + why + ')');
  },

  // A file of the folder changed. The copy waits for the next turn of the event loop: a save
  // writes a temporary file and renames it over the old one in one turn.
  changed: function (path) {
    wordpicDocs.changes++;
    wordpicDocs.touched[path] = true;
    if (wordpicDocs.memoryOnly || wordpicDocs.copying || wordpicDocs.due !== null) return;
    wordpicDocs.due = setTimeout(wordpicDocs.copy, 0);
  },

  // Copies what changed now (the page going away cannot wait for the event loop), unless a copy
  // runs: the one that follows it is started from its end.
  copy: function () {
    if (wordpicDocs.due !== null) clearTimeout(wordpicDocs.due);
    wordpicDocs.due = null;
    if (wordpicDocs.memoryOnly || wordpicDocs.copying) return;
    if (wordpicDocs.copied >= wordpicDocs.changes) return;
    wordpicDocs.copying = true;
    wordpicDocs.store(function (through, err) {
      wordpicDocs.copying = false;
      if (!err) wordpicDocs.copied = Math.max(wordpicDocs.copied, through);
      wordpicDocs.tell(through, err);
      if (wordpicDocs.changes > through) wordpicDocs.copy();
    });
  },

  // The game hears of a copy's outcome (library: wordpic_documents_copied).
  tell: function (through, err) {
    if (!wordpicDocs.listening) return;
    var name = '', detail = '';
    if (err) {
      name = (err && err.name) || 'Error';
      detail = name + ': ' + ((err && err.message) || String(err));
    }
    Module.ccall('wordpic_documents_copied', null, ['number', 'string', 'string'],
                 [through, name, detail]);
  },

  // Writes the files of the folder that changed since the last copy to IndexedDB, and removes
  // there what the folder no longer holds, in one transaction, in IDBFS's form (so the read at
  // the next start finds them). done(through, error) once the transaction has committed (error
  // null) or failed: this emscripten's own IDBFS write loses the errors of IndexedDB, so that a
  // failed write can hang or even pass for a good one. `through` counts the changes the copy
  // holds: the folder is read at once, in one turn, when the transaction can take the writes.
  store: function (done) {
    var finished = false, through = wordpicDocs.changes, taken = {};
    function finish(err) {
      if (finished) return;
      finished = true;
      if (err) {
        for (var path in taken) wordpicDocs.touched[path] = true;  // copied again next time
        wordpicDocs.reconnect();
      }
      done(through, err);
    }
    var mount;
    try {
      mount = FS.lookupPath(wordpicDocs.folder).node.mount;
    } catch (e) {
      return finish(e);
    }
    IDBFS.getDB(mount.mountpoint, function (err, db) {
      if (err || !db) return finish(err || new Error('IndexedDB cannot be opened'));
      var transaction, failure = null;
      function fail(e) {
        if (!failure) failure = e || new Error('IndexedDB refused a write');
        try {
          transaction.abort();
        } catch (ignored) {
          // already ending: its abort event tells
        }
      }
      function ask(request) {
        request.onerror = function () {
          fail(request.error);
        };
      }
      var files, cursor, stored = {};
      // Whatever IndexedDB throws here ends this copy: one left hanging would stop every later one.
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        transaction.oncomplete = function () {
          finish(failure);
        };
        transaction.onabort = function () {
          finish(failure || transaction.error || new Error('IndexedDB gave up the write'));
        };
        files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        cursor = files.index('timestamp').openKeyCursor();
      } catch (e) {
        if (!transaction) return finish(e);
        return fail(e);  // its abort ends the copy, before another may begin
      }
      ask(cursor);
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (at) {
          stored[at.primaryKey] = at.key;
          at.continue();
          return;
        }
        try {
          wordpicDocs.write(mount, files, stored, taken, ask);
          through = wordpicDocs.changes;
        } catch (e) {
          fail(e);
        }
      };
    });
  },

  // After a failed copy the next one opens the database afresh (the browser may have closed
  // this connection, and IDBFS would keep handing it out).
  reconnect: function () {
    var db = IDBFS.dbs[wordpicDocs.folder];
    delete IDBFS.dbs[wordpicDocs.folder];
    try {
      if (db) db.close();
    } catch (ignored) {
      // closed already
    }
  },

  // The writes of one copy, from the folder as it is now: every file whose time differs from the
  // stored one or that changed since the last copy, and the removal of what is gone.
  write: function (mount, files, stored, taken, ask) {
    var local;
    IDBFS.getLocalSet(mount, function (err, set) {
      if (err) throw err;
      local = set.entries;
    });
    Object.assign(taken, wordpicDocs.touched);
    wordpicDocs.touched = {};
    for (var path in local) {
      var time = stored[path];
      if (!taken[path] && time && time.getTime() === local[path].timestamp.getTime()) continue;
      IDBFS.loadLocalEntry(path, function (err, entry) {
        if (err) throw err;
        ask(files.put(entry, path));
      });
    }
    for (var old in stored) {
      if (!local[old]) ask(files.delete(old));
    }
  },

  inFolder: function (path) {
    return typeof path === 'string' && path.indexOf(wordpicDocs.folder + '/') === 0;
  },

  // Every way a file of the folder changes (a save renames its temporary file over the old one)
  // asks for a copy.
  watch: function () {
    var rename = FS.rename, unlink = FS.unlink, close = FS.close;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (wordpicDocs.inFolder(from)) wordpicDocs.changed(from);
      if (wordpicDocs.inFolder(to)) wordpicDocs.changed(to);
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(FS, arguments);
      if (wordpicDocs.inFolder(path)) wordpicDocs.changed(path);
      return result;
    };
    FS.close = function (stream) {
      var written = stream && (stream.flags & 3) !== 0 && wordpicDocs.inFolder(stream.path);
      var result = close.apply(FS, arguments);
      if (written) wordpicDocs.changed(stream.path);
      return result;
    };
  },

  // What IndexedDB holds of the folder, as IDBFS reads it when it fills a folder (its entries by
  // path, with its own database and layout): resolves with them, or with why they cannot be read.
  readStored: function () {
    return new Promise(function (resolve) {
      if (typeof indexedDB === 'undefined' || indexedDB === null) {
        resolve({unusable: 'this browser offers no IndexedDB'});
        return;
      }
      IDBFS.getRemoteSet({mountpoint: wordpicDocs.folder}, function (err, remote) {
        if (err) {
          resolve({unreadable: err});
          return;
        }
        var paths = Object.keys(remote.entries).sort();  // folders before the files in them
        var entries = {};
        if (!paths.length) {
          resolve({entries: entries, order: paths});
          return;
        }
        try {
          var transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
          var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
          var left = paths.length;
          paths.forEach(function (path) {
            IDBFS.loadRemoteEntry(store, path, function (err, entry) {
              if (err) {
                resolve({unreadable: err});  // the first answer counts; later ones change nothing
                return;
              }
              entries[path] = entry;
              if (--left === 0) resolve({entries: entries, order: paths});
            });
          });
        } catch (e) {
          resolve({unreadable: e});
        }
      });
    });
  },

  // Fills the folder from what was read, as IDBFS's own read does (the folder starts empty).
  fill: function (stored) {
    stored.order.forEach(function (path) {
      IDBFS.storeLocalEntry(path, stored.entries[path], function (err) {
        if (err) throw err;
      });
    });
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
    // Added here, removed in a later turn of the event loop (a promise's callback never runs at
    // once): the game starts only once the folder is filled.
    addRunDependency('wordpic-documents');
    wordpicDocs.reading.then(function (stored) {
      try {
        if (stored.unusable || stored.unreadable) {
          wordpicDocs.memoryOnlyFrom(stored.unusable ||
                                     'IndexedDB cannot be read: ' + stored.unreadable);
        } else {
          wordpicDocs.fill(stored);
        }
      } catch (e) {
        wordpicDocs.memoryOnlyFrom('IndexedDB cannot be read: ' + e);
      }
      wordpicDocs.watch();
      removeRunDependency('wordpic-documents');
    });
  },
};

// The read starts once this whole script has run (IDBFS is defined further down in it).
wordpicDocs.reading = Promise.resolve().then(wordpicDocs.readStored);
Module.preRun.push(wordpicDocs.mount);

// The last changes reach IndexedDB before the page goes away.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') wordpicDocs.copy();
});
window.addEventListener('pagehide', function () {
  wordpicDocs.copy();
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
    // Whether progress reaches IndexedDB, whether a copy to it is due or under way, and whether
    // every change so far is there.
    storage: function () {
      return {
        memoryOnly: wordpicDocs.memoryOnly,
        syncing: wordpicDocs.copying || wordpicDocs.due !== null,
        stored: wordpicDocs.copied >= wordpicDocs.changes,
      };
    },
  };
})();
