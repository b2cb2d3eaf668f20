// The web build in a real browser: headless chromium opens the served page
// and the single-file playable from disk, real touch events (the DevTools
// protocol's Input.dispatchTouchEvent) tap to start and climb level 1, and
// the page shows what a player sees: the win, level 2 after the renderer
// crashed right after it (from the browser's storage, in the same save file
// the desktop build reads), a real picture; the loading screen; a storage
// that is refused or full, said on the start card; the font atlases and
// sounds taken from the data, not made at start-up. Bad input: a damaged
// save in the storage, damaged atlases and sounds in the data, a browser
// without WebGL 2.
//
//   node tests/web/browser-plays.mjs [--site build/web] [--playable build/ballgame-playable.html]
//
// Exits 77 (skipped) with the reason when chromium cannot start.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { serveFolder } from '../../tools/web-serve.mjs';
import { PHONE_PLAIN, ROOT, browserOrSkip, openPage, option, playTouchesUntil, pngColours, screenText, serveSite, siteOption,
         storageEntries, waitForFrames, waitForText } from './browser.mjs';

const SITE = siteOption();
const PLAYABLE = path.resolve(option('--playable', path.join(ROOT, 'build/ballgame-playable.html')));
const REPLAY = readFileSync(path.join(ROOT, 'tools/replays/first-level.replay'), 'utf8');
const SAVE_KEY = 'ballgame:/data/player.data';
const SAVE_BYTES = 155;
// A climb's touches stop once the win shows. When all of them were played
// (slower than the replay's pace on a busy machine), the output says so: the
// win came late, or the watch of the page's text missed it.
const LATE_WIN = 'the win showed only after the last touch: every touch of the replay was played';

const browser = await browserOrSkip();
const site = serveSite(SITE, { needed: [PLAYABLE] });

/// The desktop build, started on the browser's save, finds the same level.
function nativeReadsTheSave(bytes, t) {
  const native = [path.join(ROOT, 'build/debug/ballgame'), path.join(ROOT, 'build/release/ballgame')].find(existsSync);
  if (!native) {
    t.diagnostic('no desktop build: the save was not read by it');
    return;
  }
  const dataDir = mkdtempSync(path.join(tmpdir(), 'ballgame-web-save-'));
  try {
    writeFileSync(path.join(dataDir, 'player.data'), bytes);
    const run = spawnSync(native, ['--headless', '--frames', '1', '--data-dir', dataDir, '--assets', path.join(ROOT, 'assets')],
                          { encoding: 'utf8' });
    assert.match(run.stdout + run.stderr, /ran 1 frames; level 2,/, `${native} did not resume on level 2`);
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
}

const targets = [
  { name: 'the served page', url: () => site.url },
  { name: 'the single-file playable from disk', url: () => pathToFileURL(PLAYABLE).href },
];

describe('a player on a phone', () => {
  for (const target of targets) {
    test(`${target.name}: a tap and a drag up win level 1, a crash right after resumes on level 2, the picture is real`,
         async (t) => {
      const { context, page, cdp, consoleLines } = await openPage(browser, { viewport: PHONE_PLAIN });
      try {
        await page.goto(target.url());
        await waitForText(page, /TAP TO PLAY/);
        await waitForFrames(page, 30);
        const shown = await screenText(page);
        assert.match(shown, /CurrentLevel\/Number: 1\n/);
        assert.doesNotMatch(shown, /StorageNotice/);

        if (!await playTouchesUntil(page, cdp, REPLAY, /WonMessage: Level 1 COMPLETED!/)) t.diagnostic(LATE_WIN);

        const colours = pngColours(await page.screenshot());
        assert.ok(colours.distinct > 50 && colours.commonestShare < 0.8,
                  `the picture is nearly one colour: ${JSON.stringify(colours)}`);
        assert.deepEqual(consoleLines.filter((l) => l.startsWith('pageerror')), []);

        // The renderer ends at once, without pagehide, as phones end pages:
        // the won level was written when it was won.
        const crashed = new Promise((resolve) => page.once('error', resolve));  // puppeteer's word for a crash
        cdp.send('Page.crash').catch(() => {});  // answered by no one: the renderer is gone
        await crashed;
        const next = await context.newPage();
        await next.setViewport(PHONE_PLAIN);
        await next.goto(target.url());
        await waitForText(next, /CurrentLevel\/Number: 2\n/);
        const saved = (await storageEntries(next))[SAVE_KEY];
        assert.ok(saved, `no ${SAVE_KEY} in the storage`);
        assert.equal(Buffer.from(saved, 'base64').length, SAVE_BYTES);
        nativeReadsTheSave(Buffer.from(saved, 'base64'), t);
      } finally {
        await context.close();
      }
    });
  }
});

describe('progress that cannot be kept', () => {
  const NOTICE = /StorageNotice: Progress cannot be saved in this browser/;
  const refusals = [
    { name: 'the storage getter throws (private mode, blocked cookies)',
      beforeLoad: () => Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } }) },
    { name: 'there is no storage', beforeLoad: () => Object.defineProperty(window, 'localStorage', { get: () => null }) },
  ];
  for (const refusal of refusals) {
    test(`${refusal.name}: the start card says so and the game plays`, async () => {
      const { context, page, consoleLines } = await openPage(browser, { viewport: PHONE_PLAIN, beforeLoad: refusal.beforeLoad });
      try {
        await page.goto(site.url);
        await waitForText(page, NOTICE);
        const frames = await page.evaluate(() => window.ballgameFrames.frames);
        await waitForFrames(page, frames + 30);
        assert.ok(consoleLines.some((l) => /browser storage: not available/.test(l)), consoleLines.join('\n'));
        assert.deepEqual(consoleLines.filter((l) => l.startsWith('pageerror')), []);
      } finally {
        await context.close();
      }
    });
  }

  test('a full storage: the start card says so, and what others stored stays', async () => {
    const { context, page } = await openPage(browser, { viewport: PHONE_PLAIN });
    try {
      await page.goto(`${site.url}no-such-page`);  // the page's origin, to reach its storage
      const others = await page.evaluate(() => {
        let n = 0;
        for (let size = 1 << 20; size >= 1; size >>= 2)
          try { for (;;) localStorage.setItem(`another-app:${n++}`, 'x'.repeat(size)); } catch { --n; }
        return localStorage.length;
      });
      await page.goto(site.url);
      await waitForText(page, NOTICE);
      await page.reload();  // a pause: the game tries to write, and may only write its own
      await waitForText(page, NOTICE);
      assert.equal(await page.evaluate(() => localStorage.length), others);
      assert.deepEqual(await storageEntries(page), {});
    } finally {
      await context.close();
    }
  });
});

/// Notes, from the page's start, whether the loading screen was there when
/// the page was parsed, and how its bar moved. (Before the game's first frame
/// the canvas is empty: a contentful paint before it is the loading screen's.)
function watchLoading() {
  window.loadingSeen = { values: [] };
  document.addEventListener('DOMContentLoaded', () => {
    const screen = document.getElementById('loading');
    window.loadingSeen.shownWhenParsed = !!screen && !screen.hidden && !window.ballgameFrames;
    new MutationObserver(() => window.loadingSeen.values.push(Number(screen.getAttribute('aria-valuenow'))))
      .observe(screen, { attributes: true, attributeFilter: ['aria-valuenow'] });
  });
}

describe('the loading screen', () => {
  for (const target of targets) {
    test(`${target.name}: shown in the first paint, its bar filling, gone with the first frame`, async () => {
      const { context, page } = await openPage(browser, { viewport: PHONE_PLAIN, beforeLoad: watchLoading });
      try {
        await page.goto(target.url());
        await waitForFrames(page, 2);
        const seen = await page.evaluate(() => ({
          ...window.loadingSeen, hidden: document.getElementById('loading').hidden,
          firstFrameAt: window.ballgameFrames.firstFrameAt,
          firstPaintAt: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
        }));
        assert.equal(seen.shownWhenParsed, true, 'no loading screen in the page as parsed');
        assert.ok(seen.firstPaintAt < seen.firstFrameAt,
                  `nothing was painted before the first frame (${seen.firstPaintAt} ms, first frame ${seen.firstFrameAt} ms)`);
        assert.equal(seen.hidden, true, 'the loading screen stayed after the first frame');
        assert.ok(seen.values.some((v) => v > 0 && v < 100), `the bar never stood between empty and full: ${seen.values}`);
        assert.equal(seen.values.at(-1), 100);
        assert.deepEqual(seen.values, [...seen.values].sort((a, b) => a - b), 'the bar went back');
      } finally {
        await context.close();
      }
    });
  }
});

/// Polls `check` (run in the page; it may return a promise) until it holds.
async function until(page, check, timeout = 30000) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(check))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${check}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

describe('installed and offline', () => {
  test('the page has its manifest and icons, asks no missing file, fetches each file once, and after one visit plays with the server gone',
       async () => {
    // A copy of the site on a server of its own, so that it can really be stopped.
    const copy = mkdtempSync(path.join(tmpdir(), 'ballgame-site-'));
    cpSync(SITE, copy, { recursive: true });
    const own = await serveFolder(copy), url = `http://127.0.0.1:${own.address().port}/`;
    const sentWhole = {};  // file: times its bytes went out (not "not modified")
    own.on('request', (request, response) => response.on('finish', () => {
      if (response.statusCode === 200) sentWhole[request.url] = (sentWhole[request.url] || 0) + 1;
    }));
    const { context, page } = await openPage(browser, { viewport: PHONE_PLAIN });
    try {
      const missing = [];
      page.on('response', (r) => { if (r.status() >= 400) missing.push(`${r.status()} ${r.url()}`); });
      await page.goto(url);
      await waitForFrames(page, 10);
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        return (await fetch(link.href)).json();
      });
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'portrait');
      assert.ok(manifest.name && manifest.short_name && manifest.theme_color && manifest.background_color);
      for (const size of [192, 512]) {
        const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
        const png = readFileSync(path.join(copy, icon.src));
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], `${icon.src} is not ${size} px`);
      }
      const build = /const BUILD = '([0-9a-f]+)'/.exec(readFileSync(path.join(copy, 'sw.js'), 'utf8'))[1];
      await page.evaluate(() => navigator.serviceWorker.ready);
      const workerCaches = await page.evaluate(() => caches.keys().then((k) => k.filter((n) => n.startsWith('ballgame-'))));
      assert.deepEqual(workerCaches, [`ballgame-${build}`]);  // named by the build
      assert.deepEqual(missing, []);
      // The worker took the files the page had fetched from the browser's cache: over a phone's network they come once.
      assert.deepEqual(Object.entries(sentWhole).filter(([, times]) => times > 1), [], JSON.stringify(sentWhole));

      own.closeAllConnections();
      await new Promise((resolve) => own.close(resolve));  // the network is gone
      await page.reload();
      await waitForText(page, /TAP TO PLAY/);
      const frames = await page.evaluate(() => window.ballgameFrames.frames);
      await waitForFrames(page, frames + 30);
    } finally {
      await context.close();
      own.closeAllConnections();
      own.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });
});

test('hiding the page pauses the game, which writes the save and the prefs into the storage; showing it resumes',
     async () => {
  const { context, page } = await openPage(browser, { viewport: PHONE_PLAIN });
  try {
    await page.goto(site.url);
    await waitForFrames(page, 30);
    assert.deepEqual(await storageEntries(page), {});
    const other = await context.newPage();
    await other.bringToFront();  // another tab in front: this page is hidden
    await page.waitForFunction(() => document.visibilityState === 'hidden');
    const stored = await storageEntries(page);
    assert.equal(Buffer.from(stored[SAVE_KEY] ?? '', 'base64').length, SAVE_BYTES);
    assert.ok(stored['ballgame:/data/prefs.json'], 'the prefs were not stored');
    await page.bringToFront();
    const frames = await page.evaluate(() => window.ballgameFrames.frames);
    await waitForFrames(page, frames + 120, 20000);
  } finally {
    await context.close();
  }
});

const MADE_AT_START = /fonts: rasterised the atlas|audio: synthesised/;
/// Every sound recipe's clip is on the sound device (the sounds come after the first frame).
const soundsOnDevice = () => typeof AL !== 'undefined' && AL.buffers &&
  Object.values(AL.buffers).filter((b) => b && b.length > 0).length === FS.readdir('/assets/sounds').filter((n) => n.endsWith('.json')).length;

test('a first visit takes the font atlases and sounds shipped in the data and makes neither; ' +
     'what it made is kept, and a second visit makes nothing again', async () => {
  const { context, page, consoleLines } = await openPage(browser, { viewport: PHONE_PLAIN });
  try {
    await page.goto(site.url);
    await waitForFrames(page, 30);
    await until(page, soundsOnDevice);
    assert.deepEqual(consoleLines.filter((l) => MADE_AT_START.test(l) || /^warn.*(fonts|audio):/.test(l)), [],
                     'made at start-up, or warned of');
    const made = () => caches.keys().then((names) => names.find((n) => n.startsWith('ballgame.made-')))
      .then((name) => name && caches.open(name)).then((cache) => cache ? cache.keys() : [])
      .then((requests) => requests.map((r) => r.url.split('/').pop()).sort());
    await until(page, () => caches.keys().then((names) => names.some((n) => n.startsWith('ballgame.made-'))));
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const kept = await page.evaluate(made);
    assert.ok(kept.some((n) => n.startsWith('sprites-')), `kept: ${kept}`);
    assert.ok(!kept.some((n) => n.startsWith('font-atlas-') || n.startsWith('sounds-')), `made though shipped: ${kept}`);

    await page.reload();
    await waitForFrames(page, 30);
    const second = await page.evaluate(() => ({
      restored: [...Module.ballgameMade.restored].sort(), restoredAt: Module.ballgameMade.restoredAt,
      written: FS.readdir('/cache').filter((n) => !n.startsWith('.')).map((n) => ({ n, at: FS.stat('/cache/' + n).mtime.getTime() })),
    }));
    assert.deepEqual(second.restored, kept);
    const madeAgain = second.written.filter((f) => f.at > second.restoredAt).map((f) => f.n);
    assert.deepEqual(madeAgain, [], 'made again on the second visit');
  } finally {
    await context.close();
  }
});

test('damaged shipped atlases and sounds are named in the console, made instead, and the game plays',
     async (t) => {
  // The data file as served, with a byte changed inside each shipped atlas (their places are in the loader),
  // and the sounds beside it with one changed too.
  const loader = readFileSync(path.join(SITE, 'index.js'), 'utf8');
  const data = readFileSync(path.join(SITE, 'index.data'));
  const shipped = [...loader.matchAll(/"filename":\s*"(\/shipped\/[^"]+)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/g)]
    .map((m) => ({ name: m[1], start: Number(m[2]), end: Number(m[3]) }));
  assert.equal(shipped.length, 2, `the shipped atlases in the loader: ${JSON.stringify(shipped)}`);
  const damaged = { '/index.data': Buffer.from(data), '/sounds.data': Buffer.from(readFileSync(path.join(SITE, 'sounds.data'))) };
  for (const file of shipped) damaged['/index.data'][file.end - 5] ^= 0x55;
  damaged['/sounds.data'][damaged['/sounds.data'].length - 5] ^= 0x55;
  shipped.push({ name: '/shipped/sounds.bin' });
  const { context, page, cdp, consoleLines } = await openPage(browser, { viewport: PHONE_PLAIN });
  try {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      const body = damaged[new URL(request.url()).pathname];
      if (body) return request.respond({ status: 200, contentType: 'application/octet-stream', body });
      return request.continue();
    });
    await page.goto(site.url);
    await waitForText(page, /TAP TO PLAY/);
    await until(page, soundsOnDevice);
    for (const file of shipped)
      assert.ok(consoleLines.some((l) => /^warn/.test(l) && l.includes(`${file.name}: damaged`) && /instead/.test(l)),
                `no warning naming ${file.name}:\n${consoleLines.join('\n')}`);
    assert.equal(consoleLines.filter((l) => MADE_AT_START.test(l)).length, 3, 'two atlases and the sounds made');
    if (!await playTouchesUntil(page, cdp, REPLAY, /WonMessage: Level 1 COMPLETED!/)) t.diagnostic(LATE_WIN);
    assert.deepEqual(consoleLines.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await context.close();
  }
});

describe("the browser's lifecycle", () => {
  const audioStates = () => [...new Set(Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state))].join();

  test('suspended audio runs again at a touch of the canvas, is suspended while the page is hidden and runs when shown',
       async () => {
    const { context, page, cdp } = await openPage(browser, { viewport: PHONE_PLAIN });
    try {
      await page.goto(site.url);
      await waitForFrames(page, 30);
      // As an interruption leaves it (headless chromium does not hold audio back for a first touch).
      await page.evaluate(() => Promise.all(Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.suspend())));
      assert.equal(await page.evaluate(audioStates), 'suspended');
      for (const type of ['touchStart', 'touchEnd'])
        await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: 200, y: 500, id: 1 }] });
      await until(page, () => Object.values(AL.contexts).filter(Boolean).every((c) => c.audioCtx.state === 'running'));

      const other = await context.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => document.visibilityState === 'hidden');
      await until(page, () => Object.values(AL.contexts).filter(Boolean).every((c) => c.audioCtx.state === 'suspended'));
      await page.bringToFront();
      await until(page, () => Object.values(AL.contexts).filter(Boolean).every((c) => c.audioCtx.state === 'running'));
    } finally {
      await context.close();
    }
  });
});

describe('bad input', () => {
  const garbage = Buffer.alloc(SAVE_BYTES, 0x42).toString('base64');
  const damages = [
    { name: 'an entry that is not base64', entry: '%%% not base64 %%%', warning: /player\.data is damaged/,
      kept: '%%% not base64 %%%' },
    { name: 'bytes that are not a save file', entry: garbage, warning: /\/data\/player\.data.*\.bad/,
      kept: Buffer.alloc(SAVE_BYTES, 0x42).toString('latin1') },
    { name: 'an entry over 64 KB', entry: '%'.repeat(100000), warning: /player\.data is damaged/, kept: '%'.repeat(100000) },
  ];
  for (const damage of damages) {
    test(`a damaged save in the storage (${damage.name}) is named, set aside and replaced`, async () => {
      const { context, page, consoleLines } = await openPage(browser, { viewport: PHONE_PLAIN });
      try {
        await page.goto(`${site.url}no-such-page`);  // the page's origin, to reach its storage
        await page.evaluate((key, value) => localStorage.setItem(key, value), SAVE_KEY, damage.entry);
        await page.goto(site.url);
        await waitForText(page, /CurrentLevel\/Number: 1\n/);
        assert.ok(consoleLines.some((l) => damage.warning.test(l)),
                  `no warning naming the save file; the console said:\n${consoleLines.join('\n')}`);

        await page.reload();  // a pause: the new save and the set-aside copy are stored
        await waitForText(page, /CurrentLevel\/Number: 1\n/);
        const entries = await storageEntries(page);
        assert.equal(Buffer.from(entries[SAVE_KEY] ?? '', 'base64').length, SAVE_BYTES, 'the save was not replaced');
        const bad = entries[`${SAVE_KEY}.bad`];
        assert.ok(bad, 'the damaged save was not kept aside');
        assert.equal(Buffer.from(bad, 'base64').toString('latin1'), damage.kept);
      } finally {
        await context.close();
      }
    });
  }

  test('a browser without WebGL 2 shows a plain message, not a black canvas', async () => {
    const { context, page } = await openPage(browser, {
      viewport: PHONE_PLAIN,
      beforeLoad: () => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
          return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
        };
      },
    });
    try {
      await page.goto(site.url);
      await page.waitForSelector('#message:not([hidden])', { timeout: 10000 });
      const shown = await page.evaluate(() => ({
        message: document.getElementById('message').textContent,
        canvasHidden: document.getElementById('canvas').hidden,
      }));
      assert.match(shown.message, /needs WebGL 2/);
      assert.equal(shown.canvasHidden, true);
    } finally {
      await context.close();
    }
  });
});
