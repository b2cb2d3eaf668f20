// flow.js: the ad's own short flow, the same under every network:
// - the program starts once the network (ballgameNetwork, one of the
//   network-*.js) says the ad is ready and seen; from then on the game runs
//   only while it is seen (by the network and in the browser) and no end card
//   covers it, and its sound plays only then, and only after the first touch
//   (browsers ask for one);
// - the player taps to play from level 1, the game as it is;
// - after the first win, the first death, or PLAY_SECONDS of play (seen,
//   after the first touch), an end card: the game's icon and name, one
//   Install button that calls the network's call to action with the store's
//   address for the phone, and a tap anywhere else to play on. After playing
//   on, the next win or death brings it back; the time brings it only once.
// The game's own events come from its run report (program.js hands over the
// lines): "won" and "dead".
//
// The page sets window.ballgameAdConfig = {name, icon, stores: {android, ios}}
// before this file.

var ballgameAd = (function() {
  var PLAY_SECONDS = 30;
  var CARD_DELAY_MS = 1200;  // the win or the death is seen before the card covers it
  var ARM_MS = 400;          // a card just shown ignores taps: a finger already on its way is no choice

  var config = window.ballgameAdConfig;
  var network = ballgameNetwork;
  var ios = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
            (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  var store = { url: ios ? config.stores.ios : config.stores.android };

  var ready = false, viewable = false, touched = false;
  var release = null;         // lets the program start, until it has
  var program = null;         // the running program's controls
  var pausedNow = null;       // what the program was last told
  var cardShown = false, cardShownAt = 0, cardPending = null, timeCardShown = false;
  var played = 0, lastTick = 0;
  var soundOn = false;        // what the ad wants of the sound now

  function seen() { return ready && viewable; }
  function running() { return program !== null && seen() && !document.hidden && !cardShown; }

  function apply() {
    if (release && seen()) {
      var go = release;
      release = null;
      go();
    }
    if (!program) return;
    var paused = !running();
    if (paused !== pausedNow) {
      pausedNow = paused;
      program.setPaused(paused);
    }
    soundOn = !paused && touched;
    program.audioContexts().forEach(function(context) {
      if (!context.ballgameAdWatched) {
        // The page resumes the sound on any touch, the card's too: whoever
        // resumes it while the ad wants it off, it goes off again.
        context.ballgameAdWatched = true;
        context.addEventListener('statechange', function() {
          if (!soundOn && context.state === 'running') context.suspend().catch(function() {});
        });
      }
      if (context.state === 'closed' || context.state === (soundOn ? 'running' : 'suspended')) return;
      (soundOn ? context.resume() : context.suspend()).catch(function() {});
    });
  }

  // --- the end card
  var card = document.createElement('div');
  card.id = 'ballgame-endcard';
  card.hidden = true;
  card.setAttribute('role', 'dialog');
  card.setAttribute('aria-label', config.name);
  var panel = document.createElement('div');
  panel.className = 'ballgame-endcard-panel';
  var icon = document.createElement('img');
  icon.src = config.icon;
  icon.alt = '';
  var name = document.createElement('div');
  name.className = 'ballgame-endcard-name';
  name.textContent = config.name;
  var install = document.createElement('button');
  install.type = 'button';
  install.id = 'ballgame-install';
  install.textContent = 'Install';
  var hint = document.createElement('div');
  hint.className = 'ballgame-endcard-hint';
  hint.textContent = 'Tap anywhere else to play on';
  panel.appendChild(icon);
  panel.appendChild(name);
  panel.appendChild(install);
  card.appendChild(panel);
  card.appendChild(hint);

  function armed() { return performance.now() - cardShownAt >= ARM_MS; }
  install.addEventListener('click', function(event) {
    event.stopPropagation();
    if (armed()) network.install(store);
  });
  card.addEventListener('click', function() {
    if (!armed()) return;
    cardShown = false;
    card.hidden = true;
    apply();
  });

  function showCard(why) {
    if (cardShown || cardPending) return;
    cardPending = setTimeout(function() {
      cardPending = null;
      if (cardShown) return;
      if (why === 'time') timeCardShown = true;
      cardShown = true;
      cardShownAt = performance.now();
      card.setAttribute('data-reason', why);
      card.hidden = false;
      apply();
    }, why === 'time' ? 0 : CARD_DELAY_MS);
  }

  // --- play time, counted while the game runs after the first touch
  setInterval(function() {
    var now = performance.now();
    if (running() && touched) played += now - lastTick;
    lastTick = now;
    if (!timeCardShown && played >= PLAY_SECONDS * 1000) showCard('time');
  }, 250);

  function touch() {
    if (program && seen() && !cardShown) touched = true;
    // After the page's own handler, which resumes the sound on any touch: it
    // stays off under the end card.
    setTimeout(apply, 0);
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function(type) {
    document.addEventListener(type, touch, true);
  });
  // The program resumes itself when the browser shows the page again; the ad
  // may still be unseen or covered by its card.
  document.addEventListener('visibilitychange', function() {
    pausedNow = null;
    setTimeout(apply, 0);
  });

  function attach() { document.body.appendChild(card); }
  if (document.body) attach();
  else document.addEventListener('DOMContentLoaded', attach);

  network.watch(function(now) {
    ready = now.ready;
    viewable = now.viewable;
    apply();
  });

  return {
    // Called by the program before it starts: `go` starts it.
    holdStart: function(go) {
      release = go;
      apply();
    },
    // Called once the program runs, with its controls: setPaused(bool), audioContexts().
    programRunning: function(controls) {
      program = controls;
      lastTick = performance.now();
      apply();
    },
    // The program's sound device has opened (after its first frame): its context is held as the others.
    soundOpened: function() { apply(); },
    // One line of the run report.
    report: function(line) {
      var event;
      try {
        event = JSON.parse(line).event;
      } catch (e) {
        return;
      }
      if (event === 'won' || event === 'dead') showCard(event);
    },
  };
})();
