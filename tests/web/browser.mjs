// Shared pieces of the browser tests and figures: their set-up (the command
// line's folders, chromium or a skip, the served site), headless chromium, a
// page driven by real touch events through the DevTools protocol, the page's
// readings (its interface texts, frame counts, storage) and a small PNG reader.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before } from 'node:test';
import { inflateSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serveFolder } from '../../tools/web-serve.mjs';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SKIP = 77;  // CTest's skip code for this test

// The portrait picture the replays were recorded on, and the phone's screen in CSS pixels.
export const PHONE = { width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The same screen at one device pixel to the CSS pixel: a quarter of the pixels
// to draw in software, for the checks that do not look at how sharp the picture is.
export const PHONE_PLAIN = { ...PHONE, deviceScaleFactor: 1 };

export function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'])
    if (candidate && existsSync(candidate)) return candidate;
  return null;
}

/// Headless chromium with WebGL 2 in software; null (with the reason) when it cannot start.
export async function launchBrowser() {
  const executablePath = chromiumPath();
  if (!executablePath) return { browser: null, reason: 'no chromium found (install the chromium package, or set CHROMIUM)' };
  try {
    const browser = await puppeteer.launch({
      executablePath,
      headless: true,
      // Audio waits for a touch, as on phones.
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
             '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
    });
    return { browser, reason: '' };
  } catch (error) {
    return { browser: null, reason: `chromium (${executablePath}) did not start: ${error.message.split('\n')[0]}` };
  }
}

/// The value after `name` on the command line, or `fallback`.
export function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

/// The built site a test serves: `--site FOLDER`, or the web build's.
export const siteOption = () => path.resolve(option('--site', path.join(ROOT, 'build/web')));

/// Headless chromium for this test file, closed after its tests. When it cannot
/// start, says why and exits 77 (CTest's skipped) before any test is declared.
export async function browserOrSkip(who = 'the browser tests') {
  const { browser, reason } = await launchBrowser();
  if (!browser) {
    console.log(`SKIPPED: ${who} need headless chromium: ${reason}`);
    process.exit(SKIP);
  }
  after(() => browser.close());
  return browser;
}

/// The built `site` served to this test file's tests from their start to their
/// end; `served.url` is its address ("http://127.0.0.1:PORT/") once they start.
/// The site's index.html and the `needed` files must be there.
export function serveSite(site, { needed = [] } = {}) {
  const served = { url: '', server: null };
  before(async () => {
    for (const file of [path.join(site, 'index.html'), ...needed])
      assert.ok(existsSync(file), `${file} is missing: build the web version first (cmake --workflow --preset web)`);
    served.server = await serveFolder(site);
    served.url = `http://127.0.0.1:${served.server.address().port}/`;
  });
  after(() => served.server?.close());
  return served;
}

/// A fresh page in its own storage, the console collected; the phone's screen
/// (PHONE) unless `viewport` says another.
export async function openPage(browser, { beforeLoad, viewport = PHONE } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const cdp = await page.createCDPSession();
  return { context, page, cdp, consoleLines };
}

/// The interface's texts the game shows, one "parent/object: text" line each.
export const screenText = (page) => page.evaluate(() => document.getElementById('screen-text')?.textContent ?? '');

export async function waitForText(page, pattern, timeout = 60000) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('screen-text')?.textContent ?? ''),
                             { timeout, polling: 100 }, pattern.source);
}

export async function waitForFrames(page, frames, timeout = 60000) {
  await page.waitForFunction((n) => (window.ballgameFrames?.frames ?? 0) >= n, { timeout, polling: 50 }, frames);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// Plays a replay file's touches as real touch events, at the replay's 60
/// frames a second of wall-clock time (the game's clock in the browser).
/// Positions are scaled from the replay's screen to the page's. With
/// `stopWhen`, stops as soon as it holds (a finger still down lifts).
export async function playTouches(page, cdp, replayText, { stopWhen } = {}) {
  const lines = replayText.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
  const [, w, h] = lines.shift().split(/\s+/).map(Number);
  const steps = lines.map((l) => {
    const [frame, phase, x, y] = l.split(/\s+/);
    return { frame: Number(frame), phase, x: (Number(x) / w) * PHONE.width, y: (1 - Number(y) / h) * PHONE.height };
  });
  const start = performance.now(), first = steps[0].frame;
  let down = false;
  for (const step of steps) {
    const due = start + ((step.frame - first) * 1000) / 60;
    if (due > performance.now()) await sleep(due - performance.now());
    if (stopWhen?.()) break;
    const point = [{ x: step.x, y: step.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    const type = { began: 'touchStart', moved: 'touchMove', stationary: 'touchMove', ended: 'touchEnd', cancelled: 'touchCancel' }[step.phase];
    const lifts = type === 'touchEnd' || type === 'touchCancel';
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: lifts ? [] : point });
    down = !lifts;
  }
  if (down) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

/// Plays the replay's touches until the page shows `pattern` (the touches
/// after a win are not needed to win), and fails when it has not shown it
/// `timeout` ms after the last touch. True when the touches stopped at the
/// sight of it, false when it came only after the last.
export async function playTouchesUntil(page, cdp, replayText, pattern, timeout = 30000) {
  let shown = false;
  // Watched without a deadline, polled like waitForText: the game changes its
  // text node in place, which a watch of the page's tree (puppeteer's
  // 'mutation' polling: nodes and attributes) never hears of. A page that
  // closes ends the watch.
  waitForText(page, pattern, 0).then(() => { shown = true; }, () => {});
  await playTouches(page, cdp, replayText, { stopWhen: () => shown });
  if (shown) return true;
  await waitForText(page, pattern, timeout);
  return false;
}

export const storageEntries = (page) => page.evaluate(() => {
  const found = {};
  for (let i = 0; i < localStorage.length; ++i) {
    const key = localStorage.key(i);
    if (key.startsWith('ballgame:')) found[key] = localStorage.getItem(key);
  }
  return found;
});

/// The pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced), row by
/// row from the top, `channels` bytes each.
export function pngPixels(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString('ascii', at + 4, at + 8), data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG files are read here');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error(`PNG colour type ${data[9]} is not read here`);
    }
    if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0, b = y ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predicted) & 255;
    }
  }
  return { width, height, channels, pixels };
}

/// The colours of a PNG screenshot: the number of distinct ones and the share of the commonest.
export function pngColours(png) {
  const { width, height, channels, pixels } = pngPixels(png);
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += channels) {
    const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return { distinct: counts.size, commonestShare: Math.max(...counts.values()) / (width * height) };
}
