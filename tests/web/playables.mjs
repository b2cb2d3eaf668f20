// The playable ads in small fake containers of each network, in headless
// chromium: every request the page makes is answered by the test (the ad's
// file, the container's mraid.js, Google's exitapi.js) and anything else is
// refused and counted, as with the network off.
// - each file's form: its size under 2 MB, the network's tags, Google's zip;
// - MRAID (2 and 3): nothing drawn or played before ready and seen, only the
//   loading screen; no sound before the first touch; not seen, the game stops
//   and its sound is suspended, seen again it goes on; the end card after
//   about 30 s of seen play;
// - every network: the end card after a win and after a death, its Install
//   button calling the network's call once per tap (MRAID with the store
//   address for the phone), a tap elsewhere playing on;
// - without DecompressionStream the ad unpacks itself all the same (and its
//   own gzip decoder reads every kind of block, and refuses damage);
// - no request leaves the file, and the console holds no warning or error.
// It also prints each file's size and time to the first frame.
//
//   node tests/web/playables.mjs [--dir build/playables] [--android URL] [--ios URL]
//
// Exits 77 (skipped) with the reason when chromium cannot start.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import vm from 'node:vm';
import { gzipSync, inflateRawSync } from 'node:zlib';

import { PHONE_PLAIN, ROOT, browserOrSkip, openPage, option, playTouchesUntil, storageEntries, waitForText } from './browser.mjs';

const DIR = path.resolve(option('--dir', path.join(ROOT, 'build/playables')));
const STORES = {
  android: option('--android', 'https://play.google.com/store/apps/details?id=org.ballgame.Ballgame'),
  ios: option('--ios', 'https://apps.apple.com/app/id0000000000'),
};
const REPLAY = readFileSync(path.join(ROOT, 'tools/replays/first-level.replay'), 'utf8');
const MB = 1024 * 1024;
const IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
               'Version/17.0 Mobile/15E148 Safari/604.1';
const AD_URL = 'http://playable.test/ad.html';
const EXIT_API = 'https://tpc.googlesyndication.com/pagead/gadgets/html5/api/exitapi.js';

/// The entries of a zip file (stored or deflated): name -> bytes.
function unzip(zip) {
  let end = zip.length - 22;
  while (end >= 0 && zip.readUInt32LE(end) !== 0x06054b50) --end;
  assert.ok(end >= 0, 'not a zip file');
  const count = zip.readUInt16LE(end + 10);
  const entries = new Map();
  for (let i = 0, at = zip.readUInt32LE(end + 16); i < count; ++i) {
    const method = zip.readUInt16LE(at + 10), size = zip.readUInt32LE(at + 20);
    const nameLength = zip.readUInt16LE(at + 28), extra = zip.readUInt16LE(at + 30), comment = zip.readUInt16LE(at + 32);
    const name = zip.toString('utf8', at + 46, at + 46 + nameLength), local = zip.readUInt32LE(at + 42);
    const start = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
    const data = zip.subarray(start, start + size);
    entries.set(name, method === 8 ? inflateRawSync(data) : Buffer.from(data));
    at += 46 + nameLength + extra + comment;
  }
  return entries;
}

// The fake containers. MRAID's goes "loading", then "ready" after a delay,
// not seen until the test says; an MRAID 3 container tells what is seen by
// exposureChange only, an MRAID 2 one by viewableChange only.
const FAKE_MRAID = `window.mraid = (function() {
  var options = window.fakeMraidOptions || {};
  var version = options.version || '3.0', state = 'loading', viewable = false, listeners = {};
  function fire(name) {
    var args = Array.prototype.slice.call(arguments, 1);
    (listeners[name] || []).slice().forEach(function(f) { f.apply(null, args); });
  }
  var three = version.charAt(0) === '3';
  window.fakeMraid = {
    opened: [],
    ready: function() { state = 'default'; fire('ready'); fire('stateChange', 'default'); },
    setViewable: function(now) {
      viewable = now;
      if (three) fire('exposureChange', now ? 100 : 0, now ? { x: 0, y: 0, width: 405, height: 720 } : null, null);
      else fire('viewableChange', now);
    },
  };
  setTimeout(function() {
    window.fakeMraid.ready();
    if (options.viewable) window.fakeMraid.setViewable(true);
  }, options.readyAfterMs === undefined ? 500 : options.readyAfterMs);
  return {
    getVersion: function() { return version; },
    getState: function() { return state; },
    isViewable: function() { return viewable; },
    addEventListener: function(name, f) {
      (listeners[name] = listeners[name] || []).push(f);
      if (three && name === 'exposureChange' && state !== 'loading')
        setTimeout(function() { f(viewable ? 100 : 0, null, null); }, 0);  // the first exposure, after the listener
    },
    removeEventListener: function(name, f) {
      listeners[name] = (listeners[name] || []).filter(function(g) { return g !== f; });
    },
    open: function(url) { window.fakeMraid.opened.push(url); },
    getPlacementType: function() { return 'interstitial'; },
  };
})();`;
const FAKE_EXIT_API = 'window.fakeCalls = window.fakeCalls || []; window.ExitApi = { exit: function() { window.fakeCalls.push("exit"); } };';
const FAKE_META = () => {
  window.fakeCalls = [];
  window.FbPlayableAd = { onCTAClick: () => window.fakeCalls.push('onCTAClick') };
};

const VARIANTS = {
  mraid: { file: 'mraid.html', calls: () => window.fakeMraid.opened },
  meta: { file: 'meta.html', beforeLoad: FAKE_META, calls: () => window.fakeCalls },
  google: { file: 'google.zip', calls: () => window.fakeCalls },
};

function variantHtml(name) {
  const file = path.join(DIR, VARIANTS[name].file);
  if (!file.endsWith('.zip')) return readFileSync(file);
  return unzip(readFileSync(file)).get('index.html');
}

const browser = await browserOrSkip('the playable ads\' tests');
before(() => {
  for (const { file } of Object.values(VARIANTS))
    assert.ok(existsSync(path.join(DIR, file)),
              `${path.join(DIR, file)} is missing: build the ads first (cmake --build --preset web --target playables)`);
});

/// The variant in its fake container, every request answered here; what
/// the page tried to fetch besides is in `leaks`.
async function openAd(name, { mraid = {}, userAgent, beforeLoad } = {}) {
  const variant = VARIANTS[name];
  const opened = await openPage(browser, { viewport: PHONE_PLAIN });
  const { page } = opened;
  if (userAgent) await page.setUserAgent(userAgent);
  await page.evaluateOnNewDocument((options) => { window.fakeMraidOptions = options; }, mraid);
  if (variant.beforeLoad) await page.evaluateOnNewDocument(variant.beforeLoad);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const html = variantHtml(name), leaks = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    const answer = (body, contentType) => request.respond({ status: 200, contentType, body });
    if (url === AD_URL) return answer(html, 'text/html; charset=utf-8');
    if (name === 'mraid' && url === 'http://playable.test/mraid.js') return answer(FAKE_MRAID, 'text/javascript');
    if (name === 'google' && url === EXIT_API) return answer(FAKE_EXIT_API, 'text/javascript');
    if (url.startsWith('data:') || url.startsWith('blob:')) return request.continue();
    leaks.push(url);
    return request.abort('internetdisconnected');
  });
  await page.goto(AD_URL);
  return { ...opened, leaks, calls: () => page.evaluate(variant.calls) };
}

/// What a player and the network must never see: requests out, warnings,
/// errors, progress kept in the browser.
async function assertClean({ page, leaks, consoleLines }) {
  assert.deepEqual(leaks, [], 'the ad asked for something outside itself');
  assert.deepEqual(await storageEntries(page), {}, 'the ad kept something in the browser\'s storage');
  const bad = consoleLines.filter((l) => /^(warn|warning|error|pageerror|assert):/.test(l));
  assert.deepEqual(bad, [], `the console holds warnings or errors:\n${consoleLines.join('\n')}`);
}

// The page publishes its frame count once every 60 frames.
const frames = (page) => page.evaluate(() => window.ballgameFrames?.frames ?? 0);
const framesAfter = (page, n) =>
  page.waitForFunction((since) => (window.ballgameFrames?.frames ?? 0) > since, { timeout: 30000, polling: 100 }, n);
const audioStates = (page) => page.evaluate(() => {
  const states = [];
  if (typeof AL !== 'undefined' && AL.contexts)
    for (const id in AL.contexts) if (AL.contexts[id]?.audioCtx) states.push(AL.contexts[id].audioCtx.state);
  return states;
});
const cardShown = (page) => page.evaluate(() => {
  const card = document.getElementById('ballgame-endcard');
  return card && !card.hidden ? card.getAttribute('data-reason') : null;
});
// Wall-clock bound: a machine busy with other browsers drawing in software plays
// the game's seconds before the card slowly; only a card that never comes fails.
const waitForCard = (page, timeout = 45000) =>
  page.waitForFunction(() => { const c = document.getElementById('ballgame-endcard'); return c && !c.hidden; },
                       { timeout, polling: 100 });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function tap(page, cdp, x, y) {
  const point = [{ x, y, id: 7, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
async function tapElement(page, cdp, selector) {
  const box = await (await page.$(selector)).boundingBox();
  await tap(page, cdp, box.x + box.width / 2, box.y + box.height / 2);
}

/// Climbs level 1 with the recorded touches, played at wall-clock pace: on a
/// machine so busy that the game's frames fall behind, the climb can fall
/// short, and the touches are played again from where the ball is.
async function winLevelOne(page, cdp) {
  for (let attempt = 1; ; ++attempt) {
    try {
      await playTouchesUntil(page, cdp, REPLAY, /WonMessage: Level 1 COMPLETED!/, 15000);
      return;
    } catch (error) {
      if (attempt === 3) throw error;
    }
  }
}

describe('each file in its network\'s form', () => {
  const forms = [
    { name: 'mraid', cap: 5 * MB, must: [/<head>\n<script src="mraid\.js"><\/script>/], outside: [] },
    { name: 'meta', cap: 2 * MB, must: [], outside: [] },
    { name: 'google', cap: 5 * MB, must: [/<meta name="ad\.orientation" content="portrait">/], outside: [EXIT_API] },
  ];
  for (const form of forms) {
    test(`${form.name}: under 2 MB, its network's tags, no outside script but its own`, (t) => {
      const size = statSync(path.join(DIR, VARIANTS[form.name].file)).size;
      t.diagnostic(`${VARIANTS[form.name].file}: ${(size / MB).toFixed(3)} MB`);
      assert.ok(size <= 2 * MB && size <= form.cap, `${size} bytes`);
      const html = variantHtml(form.name).toString('utf8');
      for (const pattern of form.must) assert.match(html, pattern);
      const sources = [...html.matchAll(/<script[^>]*\ssrc="([^"]*)"/g)].map((m) => m[1]).filter((s) => s !== 'mraid.js');
      assert.deepEqual(sources, form.outside);
      if (form.name !== 'mraid') assert.doesNotMatch(html, /mraid\.js/);
    });
  }

  test('google.zip: index.html alone at its root, no zip inside, at most 512 files', () => {
    const entries = unzip(readFileSync(path.join(DIR, 'google.zip')));
    assert.ok(entries.size <= 512);
    assert.ok(entries.has('index.html'));
    assert.deepEqual([...entries.keys()].filter((n) => n.endsWith('.zip')), []);
  });
});

test('the page\'s own gzip decoder, for browsers without DecompressionStream: every kind of block, and damage', () => {
  const context = {};
  vm.createContext(context);
  vm.runInContext(`${readFileSync(path.join(ROOT, 'src/platform/web/ad/inflate.js'), 'utf8')}\nthis.inflate = ballgameInflate;`,
                  context);
  const gunzip = (bytes) => Buffer.from(context.inflate.gunzip(new Uint8Array(bytes)));
  const noise = Buffer.from(Array.from({ length: 70000 }, (_, i) => (i * 2654435761) >>> 24));  // past one stored block
  const text = Buffer.from('the ball rises through the blocks; '.repeat(2000));
  for (const [name, data, level] of [['nothing', Buffer.alloc(0), 9], ['stored blocks', noise, 0],
                                     ['fixed codes', Buffer.from('ballgame'), 9], ['dynamic codes', text, 9],
                                     ['the ad\'s program', readFileSync(path.join(DIR, 'meta.html')), 6]])
    assert.ok(gunzip(gzipSync(data, { level })).equals(data), name);
  const good = gzipSync(text);
  assert.throws(() => gunzip(good.subarray(0, good.length / 2)), /damaged compressed data/);
  const huge = Buffer.from(good);
  huge.writeUInt32LE(0xfffffff0, huge.length - 4);  // a stated size no data this small can have
  assert.throws(() => gunzip(huge), /its stated size is impossible/);
  assert.throws(() => gunzip(Buffer.from('not gzip at all, not at all')), /not gzip data/);
});

test('a store address that is not an https address, or a missing program, stops the packing with its name', () => {
  const pack = (args) => spawnSync(process.execPath, [path.join(ROOT, 'src/platform/web/ad/pack.mjs'), ...args],
                                   { encoding: 'utf8' });
  const out = mkdtempSync(path.join(tmpdir(), 'ballgame-ad-pack-'));
  const base = ['--shell', path.join(ROOT, 'src/platform/web/shell.html'), '--icon', path.join(ROOT, 'build/web/icon-192.png'),
                '--out', out];
  const program = path.join(ROOT, 'build/web-build/ad/ballgame_ad.js');
  try {
    for (const { args, message } of [
      { args: ['--program', program, '--android', 'play.google.com/store', '--ios', STORES.ios],
        message: /--android "play\.google\.com\/store" is not an https address/ },
      { args: ['--program', program, '--android', STORES.android, '--ios', 'http://apps.apple.com/app/id1'],
        message: /--ios "http:\/\/apps\.apple\.com\/app\/id1" is not an https address/ },
      { args: ['--program', path.join(out, 'none.js'), '--android', STORES.android, '--ios', STORES.ios],
        message: /none\.js: cannot be read/ },
    ]) {
      const run = pack([...base, ...args]);
      assert.equal(run.status, 2, run.stderr);
      assert.match(run.stderr, message);
    }
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
});

describe('an MRAID container', () => {
  for (const version of ['2.0', '3.0']) {
    test(`MRAID ${version}: nothing before ready and seen; unseen it stops and is silent, seen again it goes on` +
         (version === '3.0' ? '; the end card after 30 s of seen play' : ''), { timeout: 180000 }, async () => {
      const ad = await openAd('mraid', { mraid: { version, readyAfterMs: 800 } });
      const { page, cdp } = ad;
      try {
        await page.waitForFunction(() => window.fakeMraid && window.fakeMraid.opened, { timeout: 10000 });
        await sleep(3000);  // ready by now, but not seen
        assert.equal(await page.evaluate(() => window.mraid.getState()), 'default');
        assert.equal(await frames(page), 0, 'the game drew before it was seen');
        assert.deepEqual(await audioStates(page), [], 'the game opened its sound before it was seen');
        const loadingShown = () => page.evaluate(() => document.getElementById('loading')?.hidden === false);
        assert.ok(await loadingShown(), 'no loading screen while the ad waits to be seen');

        await page.evaluate(() => window.fakeMraid.setViewable(true));
        await waitForText(page, /TAP TO PLAY/);
        assert.ok(!(await loadingShown()), 'the loading screen outlived the first frame');
        assert.ok((await audioStates(page)).every((s) => s === 'suspended'), 'sound before the first touch');
        await tap(page, cdp, 200, 500);
        const tappedAt = Date.now();
        await framesAfter(page, await frames(page));

        await page.evaluate(() => window.fakeMraid.setViewable(false));
        const hiddenAt = Date.now();
        await sleep(1500);
        const stopped = await frames(page);
        await sleep(2000);
        assert.equal(await frames(page), stopped, 'the game ran while it was not seen');
        const states = await audioStates(page);
        assert.ok(states.length > 0 && states.every((s) => s === 'suspended'), `sound while not seen: ${states}`);
        await sleep(4000);

        await page.evaluate(() => window.fakeMraid.setViewable(true));
        const unseen = Date.now() - hiddenAt;
        await framesAfter(page, stopped);
        assert.ok((await audioStates(page)).every((s) => s === 'running'), 'the sound did not come back');
        assert.equal(await cardShown(page), null);

        if (version === '3.0') {
          // 30 s of seen play after the first touch; the unseen time does not count.
          await waitForCard(page, 60000);
          const seenPlay = (Date.now() - tappedAt - unseen) / 1000;
          assert.equal(await cardShown(page), 'time');
          assert.ok(seenPlay > 28 && seenPlay < 36, `the card came after ${seenPlay.toFixed(1)} s of seen play`);
          assert.ok((await audioStates(page)).every((s) => s === 'suspended'), 'sound under the end card');
        }
        await assertClean(ad);
      } finally {
        await ad.context.close();
      }
    });
  }
});

describe('the end card', () => {
  const cases = [
    { name: 'mraid', how: 'a win', expected: (n) => Array(n).fill(STORES.android) },
    { name: 'mraid', how: 'a death', userAgent: IPHONE, expected: (n) => Array(n).fill(STORES.ios) },
    { name: 'meta', how: 'a win', expected: (n) => Array(n).fill('onCTAClick') },
    { name: 'google', how: 'a death', expected: (n) => Array(n).fill('exit') },
  ];
  for (const c of cases) {
    test(`${c.name}: after ${c.how}; Install calls the network once per tap; a tap elsewhere plays on`,
         { timeout: 300000 }, async () => {
      const ad = await openAd(c.name, { mraid: { readyAfterMs: 200, viewable: true }, userAgent: c.userAgent });
      const { page, cdp } = ad;
      try {
        await waitForText(page, /TAP TO PLAY/);
        if (c.how === 'a win') {
          await winLevelOne(page, cdp);
        } else {
          // The first levels have no death blocks: the game's death is told
          // the way the game tells it, by a line of its run report.
          await tap(page, cdp, 200, 500);
          await page.evaluate(() => Module.print(JSON.stringify({ frame: 1, t: 1, event: 'dead', level: 1, seconds: 1 })));
        }
        await waitForCard(page);
        assert.deepEqual(await ad.calls(), [], 'the network was called before any Install tap');
        const shownFrames = await frames(page);
        await sleep(600);
        await tapElement(page, cdp, '#ballgame-install');
        await sleep(200);
        assert.deepEqual(await ad.calls(), c.expected(1));
        await tapElement(page, cdp, '#ballgame-install');
        await sleep(200);
        assert.deepEqual(await ad.calls(), c.expected(2));
        assert.ok((await frames(page)) - shownFrames < 60, 'the game ran under the end card');
        const underCard = await audioStates(page);
        assert.ok(underCard.every((s) => s === 'suspended'), `a tap on the card brought the sound back: ${underCard}`);

        await tap(page, cdp, 20, 20);  // outside the card's panel
        await page.waitForFunction(() => document.getElementById('ballgame-endcard').hidden, { timeout: 5000 });
        await framesAfter(page, await frames(page));
        assert.deepEqual(await ad.calls(), c.expected(2));
        await assertClean(ad);
      } finally {
        await ad.context.close();
      }
    });
  }
});

test('without DecompressionStream the ad unpacks itself and plays', async () => {
  const ad = await openAd('meta', { beforeLoad: () => { delete window.DecompressionStream; } });
  try {
    await waitForText(ad.page, /TAP TO PLAY/);
    assert.equal(await ad.page.evaluate(() => typeof DecompressionStream), 'undefined');
    await assertClean(ad);
  } finally {
    await ad.context.close();
  }
});

test('figures: each file\'s size and time to the first frame', async (t) => {
  for (const name of Object.keys(VARIANTS)) {
    const ad = await openAd(name, { mraid: { readyAfterMs: 0, viewable: true } });
    try {
      await ad.page.waitForFunction(() => window.ballgameFrames, { timeout: 60000 });
      const firstFrame = await ad.page.evaluate(() => window.ballgameFrames.firstFrameAt);
      const size = statSync(path.join(DIR, VARIANTS[name].file)).size;
      t.diagnostic(`${VARIANTS[name].file}: ${(size / MB).toFixed(3)} MB, first frame ${firstFrame.toFixed(0)} ms after navigation`);
      await assertClean(ad);
    } finally {
      await ad.context.close();
    }
  }
});
