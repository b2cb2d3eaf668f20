// program.js: the ad's side of the program, run after page.js and before the
// program starts. What makes the page's program an ad:
// - it starts only when the ad's flow (flow.js, window.ballgameAd) lets it:
//   until the network's container says the ad is ready and seen, nothing is
//   drawn and nothing is played (the code still compiles meanwhile);
// - it keeps no progress: the browser's storage is neither read nor written,
//   so every showing starts on level 1;
// - it tells the flow what happens in the game: the run report (--report -,
//   JSON Lines on standard output) goes to the flow, not to the console;
//   the log, which then goes to standard error, reaches the console by its
//   level, so only real warnings and errors show as such.

(function() {
  var ad = (typeof window !== 'undefined' && window.ballgameAd) || null;

  Module['arguments'] = Module['arguments'].concat(['--report', '-']);

  // Nothing kept is no fault here: the game says nothing about the storage.
  Module['ballgameStorage'] = {
    restore: function(folder) { FS.mkdirTree(folder); },
    persist: function() {},
    persistFile: function() {},
    problem: function() { return ''; },
  };

  var pagePrintErr = Module['printErr'];
  Module['print'] = function(line) {
    if (line.charAt(0) === '{') {
      if (ad) ad.report(line);
      return;
    }
    console.log(line);
  };
  Module['printErr'] = function(line) {
    if (/^(warning|error): /.test(line)) pagePrintErr(line);
    else console.log(line);
  };

  if (!ad) return;
  Module['preRun'].push(function() {
    addRunDependency('ballgame-ad-start');
    ad.holdStart(function() { removeRunDependency('ballgame-ad-start'); });
  });
  // The sound device opens after the first frame: its context follows the flow too.
  Module['ballgameSoundOpened'] = function() { ad.soundOpened(); };
  Module['ballgameFramesStarted'] = function() {
    // The game's frame loop is set up (after the start-up's steps, which run
    // after the program's main has returned): it can be paused from now on.
    ad.programRunning({
      setPaused: function(paused) { Module['_ballgame_web_page_hidden'](paused ? 1 : 0); },
      audioContexts: function() {
        var all = [];
        if (typeof AL !== 'undefined' && AL.contexts)
          for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) all.push(AL.contexts[id].audioCtx);
        return all;
      },
    });
  };
})();
