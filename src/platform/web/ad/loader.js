// loader.js: unpacks what a single-file page (the playable, the ads) carries
// inside itself and starts the program. The program's JavaScript, its WebAssembly and its designer data
// are gzip-compressed and written into the page as base64 (elements
// #ballgame-program, #ballgame-wasm, #ballgame-data; then #ballgame-sounds
// where there is one). The three are unpacked at once in a worker, off the page's main thread, where the page may start
// one (else on the main thread): the base64 read by a fetch of a data:
// address, unpacked by the browser's own DecompressionStream, and the
// WebAssembly compiled as it comes out (WebAssembly.compileStreaming), so
// that no long task holds the page.
// Where any of that is missing, atob and inflate.js do it on the main thread.
// The WebAssembly and the data are handed to the program as already loaded
// (Module.instantiateWasm, Module.getPreloadedPackage), so it asks for no
// file; the program's JavaScript starts while the WebAssembly compiles.

(function() {
  function base64Of(id) {
    var element = document.getElementById(id);
    var text = element.textContent;
    element.textContent = '';  // the text is not needed twice in memory
    return text;
  }
  function bytesOf(text) {
    var raw = atob(text.replace(/\s+/g, ''));
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  var streams = typeof DecompressionStream === 'function' && typeof Response === 'function' &&
                typeof fetch === 'function' && typeof ReadableStream === 'function';
  // The bytes unpacked, as a stream; the browser decodes the base64 (a data:
  // address's fetch) and unpacks it away from the main thread.
  function unpackedStream(text) {
    return fetch('data:application/octet-stream;base64,' + text).then(function(response) {
      if (!response.ok || !response.body) throw new Error('the packed bytes could not be read');
      return response.body.pipeThrough(new DecompressionStream('gzip'));
    });
  }
  // The same on the main thread.
  function unpackedHere(text) {
    var bytes = bytesOf(text);
    if (typeof DecompressionStream === 'function' && typeof Response === 'function' && typeof Blob === 'function')
      return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    return new Promise(function(resolve) { resolve(ballgameInflate.gunzip(bytes).buffer); });
  }
  // The same in a worker, where the page may start one: a browser unpacks a
  // DecompressionStream on the thread that made it, so on the page's own
  // thread it would hold the start-up for a tenth of a second or more on a
  // phone. The worker sends back the bytes, or the compiled program.
  function unpackInWorker() {
    onmessage = function(event) {
      var job = event.data;
      fetch('data:application/octet-stream;base64,' + job.text).then(function(response) {
        if (!response.ok || !response.body) throw new Error('the packed bytes could not be read');
        var stream = response.body.pipeThrough(new DecompressionStream('gzip'));
        if (job.compile) return WebAssembly.compileStreaming(new Response(stream, { headers: { 'Content-Type': 'application/wasm' } }));
        return new Response(stream).arrayBuffer();
      }).then(function(result) {
        postMessage({ id: job.id, result: result }, result instanceof ArrayBuffer ? [result] : []);
      }).catch(function(error) {
        postMessage({ id: job.id, error: String((error && error.message) || error) });
      });
    };
  }
  var helper = null, jobs = {}, lastJob = 0;
  function worker() {
    if (helper !== null) return helper;
    helper = false;
    if (!streams || typeof Worker !== 'function' || typeof Blob !== 'function' || typeof URL !== 'function' || !URL.createObjectURL)
      return helper;
    try {
      var source = '(' + unpackInWorker.toString() + ')();';
      helper = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    } catch (e) {
      return (helper = false);  // refused here (a container's rules, say): the page's thread does it
    }
    helper.onmessage = function(event) {
      var job = jobs[event.data.id];
      delete jobs[event.data.id];
      if (event.data.error) job.reject(new Error(event.data.error));
      else job.resolve(event.data.result);
    };
    helper.onerror = function(event) {
      if (event.preventDefault) event.preventDefault();
      var waiting = jobs;
      jobs = {};
      for (var id in waiting) waiting[id].reject(new Error('the unpacking worker failed'));
    };
    return helper;
  }
  function inWorker(text, compile) {
    var unpacker = worker();
    if (!unpacker) return Promise.reject(new Error('no worker'));
    return new Promise(function(resolve, reject) {
      var id = ++lastJob;
      jobs[id] = { resolve: resolve, reject: reject };
      unpacker.postMessage({ id: id, text: text, compile: compile });
    });
  }
  function unpacked(text) {
    if (!streams) return unpackedHere(text);
    return inWorker(text, false)
      .catch(function() { return unpackedStream(text).then(function(stream) { return new Response(stream).arrayBuffer(); }); })
      .catch(function() { return unpackedHere(text); });  // a data: address refused, say
  }
  // The compiled program, as soon as its last byte is unpacked (or null
  // where compiling from a stream cannot be done: then from its bytes).
  function compiled(text) {
    if (!streams || typeof WebAssembly.compileStreaming !== 'function') return null;
    return inWorker(text, true).catch(function() {
      return unpackedStream(text).then(function(stream) {
        return WebAssembly.compileStreaming(new Response(stream, { headers: { 'Content-Type': 'application/wasm' } }));
      });
    });
  }
  function decoded(buffer) {
    if (typeof TextDecoder === 'function') return new TextDecoder().decode(buffer);
    var bytes = new Uint8Array(buffer), out = '';
    for (var i = 0; i < bytes.length; i += 8192) out += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return decodeURIComponent(escape(out));
  }
  function showProblem(error) {
    var box = document.getElementById('message');
    if (!box) return;
    box.textContent = 'The game could not be unpacked.\n\n' + (error && error.message ? error.message : String(error));
    box.hidden = false;
  }

  // Run as a script of its own address where it can be (the browser then
  // compiles it away from the main thread), else inline.
  function run(source) {
    var script = document.createElement('script');
    if (typeof Blob === 'function' && typeof URL === 'function' && URL.createObjectURL) {
      var address = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      script.onload = function() { URL.revokeObjectURL(address); };
      script.onerror = function() {
        URL.revokeObjectURL(address);
        var inline = document.createElement('script');
        inline.text = decoded(source);
        document.body.appendChild(inline);
      };
      script.src = address;
    } else {
      script.text = decoded(source);
    }
    document.body.appendChild(script);
  }

  if (Module.noInitialRun) return;  // the page has said why the game cannot run here
  var wasmText = base64Of('ballgame-wasm');
  // { module } compiled as it was unpacked, else { bytes } to compile.
  var wasm = (compiled(wasmText) || Promise.reject(new Error('no streaming compile')))
    .then(function(module) { return { module: module }; })
    .catch(function() { return unpacked(wasmText).then(function(bytes) { return { bytes: bytes }; }); });
  wasm.catch(showProblem);
  // The program's JavaScript runs as soon as it and the data are unpacked,
  // while the WebAssembly still compiles: it asks for its instance here and
  // is handed it when the compile is done.
  Module['instantiateWasm'] = function(imports, receive) {
    wasm.then(function(part) {
      if (!part.module) return WebAssembly.instantiate(part.bytes, imports);
      return WebAssembly.instantiate(part.module, imports).then(function(instance) { return { instance: instance, module: part.module }; });
    }).then(function(result) { receive(result.instance, result.module); },
            function(error) { abort('the program could not start: ' + error.message); });
    return {};  // the exports arrive through `receive`
  };
  var start = Promise.all([unpacked(base64Of('ballgame-data')), unpacked(base64Of('ballgame-program'))]);
  if (document.getElementById('ballgame-sounds')) {
    var soundsText = base64Of('ballgame-sounds');
    Module['ballgameSounds'] = start.then(function() { return unpacked(soundsText); });
  }
  start.then(function(parts) {
    Module['getPreloadedPackage'] = function() { return parts[0]; };
    run(parts[1]);
  }).catch(showProblem);
})();
