// loader.js: unpacks what the ad carries inside itself and starts the
// program. The program's JavaScript, its WebAssembly and its designer data
// are gzip-compressed and written into the page as base64 (elements
// #ballgame-program, #ballgame-wasm, #ballgame-data); the browser's own
// DecompressionStream unpacks them, or inflate.js where it is missing. The
// WebAssembly and the data are handed to the program as already loaded
// (Module.wasmBinary, Module.getPreloadedPackage), so it asks for no file.

(function() {
  function packed(id) {
    var element = document.getElementById(id);
    var text = atob(element.textContent.replace(/\s+/g, ''));
    element.textContent = '';  // the text is not needed twice in memory
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  function gunzip(bytes) {
    if (typeof DecompressionStream === 'function' && typeof Response === 'function' && typeof Blob === 'function') {
      var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
      return new Response(stream).arrayBuffer();
    }
    return new Promise(function(resolve) { resolve(ballgameInflate.gunzip(bytes).buffer); });
  }
  function text(buffer) {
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

  if (Module.noInitialRun) return;  // the page has said why the game cannot run here
  Promise.all([gunzip(packed('ballgame-wasm')), gunzip(packed('ballgame-data')), gunzip(packed('ballgame-program'))])
    .then(function(parts) {
      Module['wasmBinary'] = parts[0];
      Module['getPreloadedPackage'] = function() { return parts[1]; };
      var script = document.createElement('script');
      script.text = text(parts[2]);
      document.body.appendChild(script);
    })
    .catch(showProblem);
})();
