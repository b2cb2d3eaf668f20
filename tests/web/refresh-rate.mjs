// The page's frame timing in a real browser, on displays of any refresh
// rate, with a virtual clock: an init script stands in for the page's
// requestAnimationFrame and performance.now, so frames come at exactly
// 1000/Hz ms of virtual time apart, as fast as the machine allows. The demo
// replay wins level 1 in the same game time at 30, 60, 90, 120 and 144
// frames a second, within one physics step (a display slower than the
// steps runs two or more in a frame, each with the touches of its own
// tick); a page hidden for a while runs
// no frames, lets no game time pass and draws nothing, and once shown its
// first frame is one frame long, with no catching up.
//
//   node tests/web/refresh-rate.mjs [--site build/web]
//
// Exits 77 (skipped) with the reason when chromium cannot start.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { PHONE_PLAIN, browserOrSkip, openPage, serveSite, siteOption } from './browser.mjs';

const STEP = 1 / 60;  // the physics step, seconds of game time
const RATES = [30, 60, 90, 120, 144];

const browser = await browserOrSkip();
const site = serveSite(siteOption());

/// Runs in the page before its own scripts: a display at `hz` frames a
/// second on a virtual clock. Each animation frame is 1000/hz ms of virtual
/// time after the one before, and comes as soon as the one before is done.
/// window.virtualDisplay tells the frames shown, the GL draw calls made, the
/// game time after each frame (and how many there were when the page was
/// last shown) and after the frame in which the level was won; hide() and show()
/// turn the page's visibility, pass(ms) lets virtual time go by.
function virtualDisplay(hz) {
  let now = 0, nextId = 1, waiting = [], scheduled = false;
  const display = window.virtualDisplay = { hz, frames: 0, draws: 0, hidden: false, gameSeconds: [], wonAt: null };
  performance.now = () => now;
  // A timer of no delay set by a frame runs before the next frame, as on a
  // real display, whose next frame is 1000/hz ms away (the page's work right
  // after a frame, such as a won level's save, is such a timer); here the next
  // frame would come at once, so those timers run right after their frame.
  const setTimer = window.setTimeout.bind(window), clearTimer = window.clearTimeout.bind(window);
  let inFrame = false, afterFrame = new Map(), nextTimer = 1;
  window.setTimeout = (handler, delay, ...args) => {
    if (!inFrame || delay > 0 || typeof handler !== 'function') return setTimer(handler, delay, ...args);
    const id = `after-frame ${nextTimer++}`;
    afterFrame.set(id, () => handler(...args));
    return id;
  };
  window.clearTimeout = (id) => (afterFrame.delete(id) ? undefined : clearTimer(id));
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    scheduled = false;
    now += 1000 / hz;
    const due = waiting;
    waiting = [];
    inFrame = true;
    try {
      for (const { callback } of due) callback(now);
    } finally {
      inFrame = false;
    }
    for (const [id, run] of afterFrame) {
      afterFrame.delete(id);
      run();
    }
    if (!due.length) return;
    display.frames += 1;
    const game = window.ballgameFrames?.gameSeconds;
    if (game !== undefined) display.gameSeconds.push(game);
    if (display.wonAt === null && display.saved) {
      display.wonAt = game;
      display.wonAtPage = now / 1000;  // the page's clock: the game's unscaled time
    }
  };
  window.requestAnimationFrame = (callback) => {
    waiting.push({ id: nextId, callback });
    if (!scheduled) {
      scheduled = true;
      channel.port2.postMessage(0);
    }
    return nextId++;
  };
  window.cancelAnimationFrame = (id) => { waiting = waiting.filter((w) => w.id !== id); };
  display.pass = (ms) => { now += ms; };

  // A won level is saved at once, in the frame it is won or in the task right after it: the save's first
  // write marks that frame.
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function(key, value) {
    if (key === 'ballgame:/data/player.data') display.saved = true;
    return setItem.call(this, key, value);
  };

  // Every way WebGL draws, counted.
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
    const original = WebGL2RenderingContext.prototype[name];
    WebGL2RenderingContext.prototype[name] = function(...args) {
      display.draws += 1;
      return original.apply(this, args);
    };
  }
  // The page's visibility, as the browser reports it when the player leaves the tab.
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => display.hidden });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (display.hidden ? 'hidden' : 'visible') });
  const turn = (hidden) => {
    display.hidden = hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  };
  display.hide = () => turn(true);
  display.show = () => {
    display.shownAt = display.gameSeconds.length;
    turn(false);
  };
}

async function openDisplay(hz) {
  return openPage(browser, { viewport: PHONE_PLAIN, beforeLoad: `(${virtualDisplay})(${hz})` });
}

const reading = (page) => page.evaluate(() => {
  const d = window.virtualDisplay;
  return { frames: d.frames, draws: d.draws, programFrames: window.ballgameFrames?.lastFrame ?? 0,
           gameSeconds: d.gameSeconds.at(-1) ?? 0, wonAt: d.wonAt, wonAtPage: d.wonAtPage };
});

describe('any display refresh rate', () => {
  test(`the demo replay wins level 1 in the same game time at ${RATES.join(', ')} frames a second`, async (t) => {
    const won = {};
    for (const hz of RATES) {
      const { context, page, consoleLines } = await openDisplay(hz);
      try {
        await page.goto(`${site.url}?seed=1&replay=first-level`);
        await page.waitForFunction(() => window.virtualDisplay.wonAt !== null, { timeout: 240000, polling: 200 });
        const seen = await reading(page);
        won[hz] = seen.wonAtPage;
        t.diagnostic(`${hz} Hz: won after ${seen.wonAtPage.toFixed(4)} s of the page's time ` +
                     `(${seen.wonAt.toFixed(4)} s of scaled game time), ${seen.frames} frames`);
        assert.deepEqual(consoleLines.filter((l) => l.startsWith('pageerror')), []);
      } finally {
        await context.close();
      }
    }
    // The win is read from its save, which the game writes in the frame its
    // timed sequence ends: at 30 Hz a frame ends every second step, so the
    // save may come one step after the 60 Hz one, never more.
    for (const hz of RATES)
      assert.ok(Math.abs(won[hz] - won[60]) <= STEP + 1e-4,
                `at ${hz} Hz the win took ${won[hz]} s, at 60 Hz ${won[60]} s: more than one step apart`);
  });
});

describe('a hidden page', () => {
  for (const hz of [60, 144]) {
    test(`${hz} Hz: no frames, no game time and no drawing while hidden; shown again, one frame's time and no catching up`,
         async () => {
      const { context, page, consoleLines } = await openDisplay(hz);
      try {
        await page.goto(`${site.url}?seed=1`);
        await page.waitForFunction(() => window.virtualDisplay.frames > 120 && window.virtualDisplay.draws > 0,
                                   { timeout: 60000, polling: 50 });
        await page.evaluate(() => window.virtualDisplay.hide());
        const hidden = await reading(page);
        // Ten minutes in the background, and some real time for frames that should not come.
        await page.evaluate(() => window.virtualDisplay.pass(600000));
        await new Promise((resolve) => setTimeout(resolve, 500));
        const stillHidden = await reading(page);
        assert.equal(stillHidden.programFrames, hidden.programFrames, 'the game ran frames while hidden');
        assert.equal(stillHidden.gameSeconds, hidden.gameSeconds, 'game time passed while hidden');
        assert.equal(stillHidden.draws, hidden.draws, 'the page drew while hidden');

        await page.evaluate(() => window.virtualDisplay.show());
        await page.waitForFunction((n) => window.virtualDisplay.frames >= n, { timeout: 60000, polling: 50 },
                                   stillHidden.frames + 30);
        // The game time of the last frame before hiding, then of the frames after showing.
        const times = await page.evaluate(() => window.virtualDisplay.gameSeconds.slice(window.virtualDisplay.shownAt - 1,
                                                                                         window.virtualDisplay.shownAt + 30));
        const shown = await reading(page);
        assert.ok(shown.draws > hidden.draws, 'nothing was drawn after the page was shown again');
        const steps = times.slice(1).map((t, i) => t - times[i]);
        assert.ok(Math.max(...steps) <= 1 / hz + 1e-4,
                  `a frame after showing took more than one frame's game time (${1 / hz} s): ${steps.map((s) => s.toFixed(4))}`);
        assert.ok(times.at(-1) - hidden.gameSeconds <= 31 / hz + 1e-4,
                  `game time caught up after showing: ${hidden.gameSeconds} s hidden, ${times.at(-1)} s 30 frames later`);
        assert.deepEqual(consoleLines.filter((l) => l.startsWith('pageerror')), []);
      } finally {
        await context.close();
      }
    });
  }
});
