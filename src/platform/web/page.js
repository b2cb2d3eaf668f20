// page.js: the program's side of the page, run before the program starts.
// - the command line: the designer data and the data folder in the page's
//   file system, and the few options a page address may carry: ?seed=N,
//   ?frames=N, and for measurements ?headless&replay=NAME (a replay of
//   tools/replays, run at once without drawing, as `--headless --replay`)
//   and ?frame-report=F,F;
// - the browser's storage: the data folder's files restored from it before
//   the program starts, and copied back into it whenever the program pauses
//   (see BrowserStorage.h);
// - the console: the program's output goes there line by line, and a program
//   that ends with an error shows its last lines on the page;
// - the loading screen of the page (shell.html): the bytes of the program and
//   its data as they arrive, and the start-up steps, until the first frame;
// - the sounds, which come after what the first frame needs.

var BALLGAME_DATA = '/data';
var BALLGAME_PREFIX = 'ballgame:';

Module['arguments'] = (function() {
  var args = ['--assets', '/assets', '--data-dir', BALLGAME_DATA];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  ['seed', 'frames'].forEach(function(name) {
    var value = query.get(name);
    if (value !== null && /^[0-9]{1,19}$/.test(value)) args.push('--' + name, value);
  });
  var report = query.get('frame-report');
  if (report !== null && /^[0-9,]{1,64}$/.test(report)) args.push('--frame-report', report);
  var replay = query.get('replay');
  if (replay !== null && /^[a-z0-9-]{1,64}$/.test(replay)) args.push('--replay', '/replays/' + replay + '.replay');
  if (query.has('headless')) args.push('--headless');
  return args;
})();

Module['ballgameStorage'] = (function() {
  var warned = {};
  // Why the files will not outlive the page: '' (they will), 'refused' (no
  // storage: private modes, blocked cookies, a sandboxed frame) or 'full'
  // (the storage refuses to grow). The game shows a line while it holds.
  var problem = '';
  function warnOnce(key, message) {
    if (warned[key]) return;
    warned[key] = true;
    console.warn('browser storage: ' + message);
  }
  function store() {
    try {
      var storage = window.localStorage;
      if (storage) return storage;
    } catch (e) {}
    problem = 'refused';
    return null;
  }
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text);  // throws on anything that is not base64
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  // Only entries under our prefix are ever read, written or removed.
  function ourKeys(storage) {
    var keys = [];
    for (var i = 0; i < storage.length; ++i) {
      var key = storage.key(i);
      if (key && key.indexOf(BALLGAME_PREFIX) === 0) keys.push(key);
    }
    return keys;
  }
  // A set-aside copy came from the storage, so it fits whatever its size.
  function keptWhateverItsSize(path) { return /\.bad$/.test(path); }
  var refusedPaths = {};  // files the storage took no room for at their last copy
  // The file at `path` into its entry, unless the entry already holds it.
  // False when there is no plain file there (its entry, if any, is not kept).
  function keep(storage, path, maxBytes) {
    var stat;
    try { stat = FS.stat(path); } catch (e) { return false; }
    if (!FS.isFile(stat.mode)) return false;
    // A file too large to keep still keeps an entry it may have.
    if (stat.size > maxBytes && !keptWhateverItsSize(path)) {
      warnOnce(path, path + ' (' + stat.size + ' bytes) is too large for the browser storage; it is not kept');
      return true;
    }
    var key = BALLGAME_PREFIX + path, text = toBase64(FS.readFile(path));
    if (storage.getItem(key) === text) return true;
    try {
      storage.setItem(key, text);
    } catch (e) {
      refusedPaths[path] = true;
      warnOnce('full:' + path, 'could not keep ' + path + ' (' + e.name + '); the storage may be full');
    }
    return true;
  }

  return {
    // The stored files into `folder`, before the program reads them.
    restore: function(folder) {
      FS.mkdirTree(folder);
      var storage = store();
      if (!storage) {
        warnOnce('none', 'not available in this browser; progress will not survive a reload');
        return;
      }
      // A storage that takes nothing (full, or a private mode's of no room) is
      // known before the first save is lost to it.
      var probe = BALLGAME_PREFIX + 'probe';
      try {
        storage.setItem(probe, '1');
        storage.removeItem(probe);
      } catch (e) {
        problem = 'full';
        warnOnce('probe', 'takes no new entries (' + e.name + '); progress will not survive a reload');
      }
      ourKeys(storage).forEach(function(key) {
        var path = key.substring(BALLGAME_PREFIX.length);
        if (path.lastIndexOf(folder + '/', 0) !== 0 || path.indexOf('/', folder.length + 1) >= 0) return;
        var text = storage.getItem(key);
        try {
          FS.writeFile(path, fromBase64(text));
        } catch (e) {
          // Kept as it was, beside the others, so nothing is lost; the
          // program starts as if the file were missing.
          console.warn('browser storage: ' + path + ' is damaged (its entry "' + key +
                       '" is not base64); it is set aside as ' + path + '.bad');
          FS.writeFile(path + '.bad', text);
          try {
            storage.setItem(key + '.bad', toBase64(FS.readFile(path + '.bad')));
            storage.removeItem(key);
          } catch (full) {
            // No room for the copy: the entry stays as it is, and the next save replaces it.
          }
        }
      });
    },
    // Every file of `folder` into the storage; entries of files that are gone are dropped.
    persist: function(folder, maxBytes) {
      var storage = store();
      if (!storage) return;
      var kept = {};
      refusedPaths = {};
      FS.readdir(folder).forEach(function(name) {
        if (name === '.' || name === '..' || /\.tmp$/.test(name)) return;
        var path = folder + '/' + name;
        if (keep(storage, path, maxBytes)) kept[BALLGAME_PREFIX + path] = true;
      });
      ourKeys(storage).forEach(function(key) {
        var path = key.substring(BALLGAME_PREFIX.length);
        if (!kept[key] && path.lastIndexOf(folder + '/', 0) === 0) storage.removeItem(key);
      });
      problem = Object.keys(refusedPaths).length ? 'full' : '';
    },
    // One file just written into the storage (a won level's save), without
    // reading the folder's other files or the storage's other entries.
    persistFile: function(path, maxBytes) {
      var storage = store();
      if (!storage) return;
      delete refusedPaths[path];
      keep(storage, path, maxBytes);
      problem = Object.keys(refusedPaths).length ? 'full' : '';
    },
    /// '', 'refused' or 'full': see above.
    problem: function() { return problem; },
  };
})();

// What is slow to make at every start and only the build and its data
// decide (the font's distance-field atlas, the synthesised sounds: the
// program's disk cache) is kept in the browser's cache storage, one cache per
// build, so a second visit starts without making them again. Only a served
// page of a known build keeps them (not the single file, whose origin has no
// cache storage); failures only cost the time.
Module['ballgameMade'] = (function() {
  var folder = '/cache', prefix = 'ballgame.made-';  // not the service worker's "ballgame-" caches
  var build = typeof ballgameBuild === 'string' && /^[0-9a-f]{16}$/.test(ballgameBuild) ? ballgameBuild : '';
  var usable = build && typeof caches !== 'undefined' && typeof location !== 'undefined' && /^https?:$/.test(location.protocol);
  var keyFor = function(name) { return new Request(location.origin + '/ballgame-made/' + name); };
  return {
    restored: [],      // the names restored, for a look from outside
    restoredAt: 0,     // Date.now() when they were
    /// Before the program starts: the folder, and this build's files into it.
    restore: function() {
      FS.mkdirTree(folder);
      ENV['BALLGAME_CACHE_DIR'] = folder;
      if (!usable) return;
      addRunDependency('ballgame-made');
      caches.keys().then(function(names) {
        // Older builds' copies go: they would never be read again.
        names.forEach(function(name) { if (name.indexOf(prefix) === 0 && name !== prefix + build) caches.delete(name); });
        return caches.open(prefix + build);
      }).then(function(cache) {
        return cache.keys().then(function(requests) {
          return Promise.all(requests.map(function(request) {
            return cache.match(request).then(function(response) { return response.arrayBuffer(); }).then(function(bytes) {
              var name = request.url.split('/').pop();
              if (!/^[A-Za-z0-9._-]+$/.test(name)) return;
              FS.writeFile(folder + '/' + name, new Uint8Array(bytes));
              Module['ballgameMade'].restored.push(name);
            });
          }));
        });
      }).catch(function(e) {
        console.info('made files not restored (' + e.message + '); they are made again');
      }).then(function() {
        Module['ballgameMade'].restoredAt = Date.now();
        removeRunDependency('ballgame-made');
      });
    },
    /// After the first frame: files made this time into the cache storage.
    keep: function() {
      if (!usable) return;
      caches.open(prefix + build).then(function(cache) {
        return cache.keys().then(function(requests) {
          var known = {};
          requests.forEach(function(request) { known[request.url.split('/').pop()] = true; });
          FS.readdir(folder).forEach(function(name) {
            if (name === '.' || name === '..' || known[name] || !/^[A-Za-z0-9._-]+$/.test(name)) return;
            cache.put(keyFor(name), new Response(FS.readFile(folder + '/' + name)));
          });
        });
      }).catch(function() {});
    },
  };
})();

// The synthesised sounds are the most of the data, and only the sound device
// needs them, which opens after the first frame: a served page fetches them
// (`ballgameSounds`, the site's head names the file) once the program and
// its data are in, so they take nothing from the first frame's bytes; a
// single file's loader hands them over (Module.ballgameSounds, a promise of
// their bytes). While they are on their way a marker beside their place
// says so, and the program waits for them rather than making them; should
// they not come, it makes them from the recipes.
Module['ballgameLateSounds'] = function() {
  var place = '/shipped/sounds.bin', marker = place + '.coming';
  var coming = Module['ballgameSounds'];
  if (!coming && typeof ballgameSounds === 'string' && typeof fetch === 'function') {
    coming = fetch(ballgameSounds, { credentials: 'same-origin', priority: 'low' }).then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    });
    coming.name = ballgameSounds;
  }
  if (!coming || typeof coming.then !== 'function') return;
  FS.mkdirTree('/shipped');
  FS.writeFile(marker, '');
  coming.then(function(bytes) {
    FS.writeFile(place, new Uint8Array(bytes));
  }).catch(function(error) {
    console.warn('the sounds (' + (coming.name || 'packed') + ') did not arrive (' + error.message + '); they are made here');
  }).then(function() { FS.unlink(marker); });
};

Module['preRun'] = (Module['preRun'] || []).concat([function() {
  // What the build made for the first start (the font atlases, the sounds), in the data.
  ENV['BALLGAME_SHIPPED_DIR'] = '/shipped';
  Module['ballgameLateSounds']();
  Module['ballgameMade'].restore();
  Module['ballgameStorage'].restore(BALLGAME_DATA);
  Module['ballgameLoadingStep']('started');
}]);

(function() {
  var screen = typeof ballgameLoading !== 'undefined' ? ballgameLoading : null;  // pages without one load silently
  Module['ballgameLoadingStep'] = function(name) { if (screen) screen.step(name); };
  // The program's start-up steps, as it runs them a few a frame.
  Module['ballgameStartUpProgress'] = function(done, count) { if (screen && screen.startUp) screen.startUp(done, count); };
  Module['ballgameLoadingDone'] = function() {
    if (screen) screen.done();
    setTimeout(function() {  // out of the way of the first frames
      Module['ballgameMade'].keep();
      if (typeof ballgameRegisterWorker === 'function') ballgameRegisterWorker();
    }, 1000);
  };
  if (!screen) return;
  var names = Object.keys(screen.expected);
  var wasmName = names.filter(function(n) { return /\.wasm$/.test(n); })[0];
  var dataName = names.filter(function(n) { return /\.data$/.test(n); })[0];
  // The data file's download reports itself as a status line.
  // (Its counts may be of the compressed transfer: the share is what counts.)
  Module['setStatus'] = function(text) {
    var counted = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (counted && dataName && Number(counted[2]) > 0)
      screen.bytes(dataName, screen.expected[dataName] * Math.min(1, Number(counted[1]) / Number(counted[2])));
  };
  // Both the program and its data are in: what remains is starting it.
  Module['monitorRunDependencies'] = function(left) {
    if (left === 0) { screen.step('compiled'); screen.step('data'); }
  };
  if (typeof WebAssembly.instantiateStreaming !== 'function' || typeof ReadableStream !== 'function') return;
  // A single file's loader (ad/loader.js) hands the program over itself.
  if (!wasmName) return;
  // The program is compiled while it streams in, as the compiler's own
  // loader does, with its bytes counted on the way.
  Module['instantiateWasm'] = function(imports, receive) {
    fetch(wasmName, { credentials: 'same-origin' }).then(function(response) {
      if (!response.ok || !response.body) throw new Error('HTTP ' + response.status);
      var reader = response.body.getReader(), count = 0;
      var counted = new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(chunk) {
            if (chunk.done) return controller.close();
            count += chunk.value.length;
            screen.bytes(wasmName, count);
            controller.enqueue(chunk.value);
          });
        },
      });
      return WebAssembly.instantiateStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    }).then(function(result) {
      screen.step('compiled');
      receive(result.instance, result.module);
    }, function(error) {
      abort('the program (' + wasmName + ') could not be loaded: ' + error.message);
    });
    return {};  // the exports arrive through `receive`
  };
})();

(function() {
  var lastLines = [];
  function remember(line) {
    lastLines.push(line);
    if (lastLines.length > 8) lastLines.shift();
  }
  Module['print'] = function(line) { console.log(line); };
  Module['printErr'] = function(line) {
    remember(line);
    console.warn(line);
  };
  function showProblem(text) {
    if (typeof document === 'undefined') return;
    var box = document.getElementById('message');
    if (!box) return;
    box.textContent = text;
    box.hidden = false;
    var loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
  }
  Module['ballgameShowProblem'] = showProblem;
  // A program that could not start may have found no WebGL 2 context: the
  // page's own message says that plainly (the page asks only then: asking
  // costs as much as making the game's context).
  function noWebGL() {
    if (typeof document === 'undefined' || typeof Module['ballgameNoWebGL'] !== 'function') return false;
    var gl = null;
    try { gl = document.createElement('canvas').getContext('webgl2'); } catch (e) {}
    if (gl) {
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();  // the probe's context is not the game's
      return false;
    }
    Module['ballgameNoWebGL']();
    return true;
  }
  Module['onExit'] = function(code) {
    if (code !== 0 && !noWebGL()) showProblem('The game could not start.\n\n' + lastLines.join('\n'));
  };
  Module['onAbort'] = function(what) {
    if (!noWebGL()) showProblem('The game stopped with an error.\n\n' + lastLines.concat([String(what)]).join('\n'));
  };
})();
