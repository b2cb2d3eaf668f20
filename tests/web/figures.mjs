// Figures of the web build in headless chromium (not a test: it prints them).
//
//   node tests/web/figures.mjs [--native build/release/ballgame]
//
// - navigation to the first drawn frame, the page and the single-file playable (median of 5 loads);
// - the game's frame in the browser against the native build: the demo replay
//   of level 1 run headless (no drawing, fixed 1/60 s frames, the same seed)
//   in the page and natively, each reporting its own wall time per frame over
//   the middle of the climb (--frame-report; the quickest of 7 runs each);
//   and the mean time of a drawn frame in the page while climbing;
// - the page's memory after 1,000 frames (the program's memory and the JS heap);
// - as a phone: unthrottled and at 4x and 6x CPU throttling, side by side in
//   one run: navigation to the first drawn frame (page and playable), the
//   longest start-up task, and over 20 s of play (the demo replay's touches)
//   the main thread's busy time per frame and the frames over 16.7 ms; and
//   the page's transfer size from the server (compressed).
//
//   node tests/web/figures.mjs --phone-only   only the last part
//   node tests/web/figures.mjs --start-up [--base DIR]
//       start-up as a phone, side by side with another build (DIR: its
//       build folder, with web/, ballgame-playable.html and playables/):
//       unthrottled, 4x and 6x CPU, navigation to the first drawn frame and
//       the longest main-thread task until then (page, next visit, playable,
//       the three playable ads); and over a phone's network (1.6 Mbit/s,
//       150 ms round trip) at 4x: when the loading screen shows and when the
//       first frame, the start card that takes the first tap, is drawn, first
//       and next visit. --this DIR: another build folder than this one's;
//       --rates 1,4: only those rates; --no-network: not the phone network's
//       visits nor the transfer sizes; --tasks: each task over 50 ms and the
//       program's start-up steps that ran in it; --network-only: only the
//       phone network's visits, over HTTP (gzip, as ./play --web serves a
//       phone on the local network) and over HTTPS (brotli, as a public host
//       serves it; a certificate made for the run by openssl)
//   node tests/web/figures.mjs --play [--against DIR]
//       the frames of play as a phone, unthrottled and at 4x and 6x CPU
//       throttling: 20 s of the demo replay's touches each, the main
//       thread's busy time per frame (the renderer process's main thread:
//       the GPU process, which draws in software here, is not in it), the
//       game's own frame callback (its time per frame, its five longest and
//       the frames whose callback took over 16.7 ms), and the frames drawn; with DIR (the
//       build/web of another build, such as main's) both side by side,
//       alternating, in one run; --rounds N (2) visits each, the least
//       disturbed kept (the throttling starts at the start card). Beside
//       them, the floor: tests/web/floor-page.html, a bare WebGL 2 page with
//       the same touches, whose main thread per frame and per second is what
//       the browser spends on any page like ours (the game's rows give both
//       as multiples of the floor's)
//   node tests/web/figures.mjs --trace [--against DIR] [--rate N]
//       8 s of play traced (the Tracing domain) at N (4) times CPU
//       throttling, this build, DIR's and the floor: each thread's busy time
//       per frame (the page's main thread, its compositor, the GPU process's
//       main thread...) and the main thread's and the GPU process's self
//       time per frame by event name (FunctionCall, EventDispatch, Paint...)
//   node tests/web/figures.mjs --gl-calls [--against DIR]
//       the WebGL calls a frame of play makes, by name (counted over 3 s of
//       the climb, unthrottled), for this build and DIR's; with `start-up`,
//       the start-up's calls at 4x until the first frame, by the steps they fell in
//   node tests/web/figures.mjs --profile (start-up|play) [--site DIR]
//       where the main thread's time goes at 4x throttling: the JS profiler's
//       self time per function (the wasm's names with DIR = a page made from
//       the ballgame_named build)
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { inflateRawSync } from 'node:zlib';

import { serveFolder } from '../../tools/web-serve.mjs';
import { ROOT, launchBrowser, openPage, playTouches, waitForFrames, waitForText } from './browser.mjs';

const nativeAt = process.argv.indexOf('--native');
const NATIVE = nativeAt > 0 ? path.resolve(process.argv[nativeAt + 1]) : path.join(ROOT, 'build/release/ballgame');
const REPLAY = path.join(ROOT, 'tools/replays/first-level.replay');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const least = (values) => Math.min(...values);  // timings: the run least disturbed by the rest of the machine
const RUNS = 7;

const { browser, reason } = await launchBrowser();
if (!browser) {
  console.error(`figures: ${reason}`);
  process.exit(1);
}
const server = await serveFolder(path.join(ROOT, 'build/web'));
const site = `http://127.0.0.1:${server.address().port}/`;

async function firstFrame(url) {
  const { context, page } = await openPage(browser);
  await page.goto(url);
  await waitForFrames(page, 1);
  const at = await page.evaluate(() => window.ballgameFrames.firstFrameAt);
  await context.close();
  return at;
}

const WINDOW = [600, 1200];  // frames of the climb measured: the steady middle of level 1
const REPORT = new RegExp(`frame ${WINDOW[1]}: .*processor (\\d+) us per frame, wall (\\d+) us per frame`);

/// The page's own report of its frames WINDOW[0]..WINDOW[1] of the replay, headless.
async function headlessRun() {
  const { context, page, consoleLines } = await openPage(browser);
  await page.goto(`${site}?headless&replay=first-level&seed=1&frame-report=${WINDOW.join(',')}`);
  const deadline = Date.now() + 120000;
  while (!consoleLines.some((l) => l.includes('ballgame: ran')) && Date.now() < deadline)
    await new Promise((resolve) => setTimeout(resolve, 100));
  await context.close();
  const match = consoleLines.map((l) => REPORT.exec(l)).find(Boolean);
  if (!match) throw new Error(`the page gave no frame report:\n${consoleLines.join('\n')}`);
  return { wall: Number(match[2]), report: consoleLines.find((l) => l.includes('ballgame: ran')) };
}

/// The same natively, on a fresh player as a fresh page has.
function nativeRun() {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'ballgame-figures-'));
  try {
    const run = spawnSync(NATIVE, ['--headless', '--seed', '1', '--data-dir', dataDir, '--assets', path.join(ROOT, 'assets'),
                                   '--replay', REPLAY, '--frame-report', WINDOW.join(',')], { encoding: 'utf8' });
    const match = REPORT.exec(run.stdout + run.stderr);
    if (!match) throw new Error(`${NATIVE} gave no frame report:\n${run.stdout}${run.stderr}`);
    return Number(match[2]);
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
}

const PHONE_ONLY = process.argv.includes('--phone-only');
const PROFILE = process.argv.includes('--profile') ? process.argv[process.argv.indexOf('--profile') + 1] : null;

if (PROFILE) {
  const siteAt = process.argv.indexOf('--site');
  const own = siteAt > 0 ? await serveFolder(path.resolve(process.argv[siteAt + 1])) : server;
  const { page, cdp } = await openPage(browser);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  if (PROFILE === 'start-up') await cdp.send('Profiler.start');
  await page.goto(`http://127.0.0.1:${own.address().port}/`);
  await waitForText(page, /TAP TO PLAY/, 120000);
  if (PROFILE !== 'start-up') {
    await cdp.send('Profiler.start');
    playTouches(page, cdp, readFileSync(REPLAY, 'utf8')).catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, 8000));
  }
  const { profile } = await cdp.send('Profiler.stop');
  const perNode = new Map(), perName = new Map();
  profile.samples.forEach((id, i) => perNode.set(id, (perNode.get(id) || 0) + (profile.timeDeltas[i] || 0) / 1000));
  for (const node of profile.nodes) {
    const name = node.callFrame.functionName || `(anonymous ${node.callFrame.url.split('/').pop()})`;
    perName.set(name, (perName.get(name) || 0) + (perNode.get(node.id) || 0));
  }
  for (const [name, ms] of [...perName].sort((a, b) => b[1] - a[1]).slice(0, 20))
    console.log(`${ms.toFixed(0).padStart(7)} ms  ${name.slice(0, 110)}`);
  await browser.close();
  process.exit(0);
}

/// Frame intervals and long tasks, noted by the page from its start.
function watchFrames() {
  window.phoneSeen = { intervals: [], longTasks: [] };
  let last = 0;
  const tick = (now) => {
    if (last) window.phoneSeen.intervals.push(now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.phoneSeen.longTasks.push({ at: entry.startTime, ms: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

/// One throttled visit: start-up, then 20 s of play.
async function asAPhone(url, rate, play) {
  const { context, page, cdp } = await openPage(browser, { beforeLoad: watchFrames });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await cdp.send('Performance.enable');
  await page.goto(url);
  await waitForFrames(page, 1, 120000);
  const firstFrameAt = await page.evaluate(() => window.ballgameFrames.firstFrameAt);
  await waitForText(page, /TAP TO PLAY/, 120000);
  let result = { firstFrameAt };
  if (play) {
    const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
    await page.evaluate(() => { window.phoneSeen.intervals = []; });
    const busy0 = await metric('TaskDuration');
    const climbing = playTouches(page, cdp, readFileSync(REPLAY, 'utf8'));
    await new Promise((resolve) => setTimeout(resolve, 20000));
    const busy = (await metric('TaskDuration')) - busy0;
    const intervals = await page.evaluate(() => window.phoneSeen.intervals);
    await climbing.catch(() => {});
    result = { ...result, msPerFrame: (busy * 1000) / intervals.length, frames: intervals.length,
               over: intervals.filter((ms) => ms > 16.7 * 1.5).length };  // a frame missed (an interval of two or more)
  }
  const longTasks = await page.evaluate(() => window.phoneSeen.longTasks.filter((t) => t.at < window.ballgameFrames.firstFrameAt + 500));
  result.longestStartTask = Math.max(0, ...longTasks.map((t) => t.ms));
  if (play) {
    // The next visit: the service worker's files, and what the first visit made kept.
    await new Promise((resolve) => setTimeout(resolve, 2000));
    await page.reload();
    await waitForFrames(page, 1, 120000);
    result.nextFirstFrameAt = await page.evaluate(() => window.ballgameFrames.firstFrameAt);
    result.nextLongestStartTask = Math.max(0, ...(await page.evaluate(
      () => window.phoneSeen.longTasks.filter((t) => t.at < window.ballgameFrames.firstFrameAt + 500))).map((t) => t.ms));
  }
  await context.close();
  return result;
}

/// The page's frame callbacks, timed: the game's frame (its logic, its GL
/// calls and the GL layer's JavaScript), without the page's painting and
/// compositing after it.
function timeFrameCallbacks() {
  window.callbackMs = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    const start = performance.now();
    try {
      callback(now);
    } finally {
      window.callbackMs.push(performance.now() - start);
    }
  });
}

/// 20 s of play on `url` at `rate` times CPU throttling, from the start card.
async function framesInPlay(url, rate) {
  const { context, page, cdp } = await openPage(browser, { beforeLoad: timeFrameCallbacks });
  try {
    await cdp.send('Performance.enable');
    await page.goto(url);
    await waitForText(page, /TAP TO PLAY/, 120000);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await new Promise((resolve) => setTimeout(resolve, 1000));  // the start-up's last tasks
    const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
    await page.evaluate(() => { window.callbackMs.length = 0; });
    const busy0 = await metric('TaskDuration');
    const climbing = playTouches(page, cdp, readFileSync(REPLAY, 'utf8'));
    await new Promise((resolve) => setTimeout(resolve, 20000));
    const busy = (await metric('TaskDuration')) - busy0;
    const callbacks = await page.evaluate(() => window.callbackMs.slice());
    climbing.catch(() => {});  // its last touches go nowhere once the page is closed
    const sum = callbacks.reduce((a, b) => a + b, 0);
    return { busyPerFrame: (busy * 1000) / callbacks.length, busyPerSecond: (busy * 1000) / 20, callbackPerFrame: sum / callbacks.length,
             longest: Math.max(...callbacks), over: callbacks.filter((ms) => ms > 16.7).length, frames: callbacks.length,
             longestFive: [...callbacks].sort((a, b) => b - a).slice(0, 5) };
  } finally {
    await context.close();
  }
}

/// WebGL calls per frame while climbing, by name, on `url`.
async function glCallsInPlay(url) {
  const { context, page, cdp } = await openPage(browser);
  try {
    await page.goto(url);
    await waitForText(page, /TAP TO PLAY/, 120000);
    playTouches(page, cdp, readFileSync(REPLAY, 'utf8')).catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, 4000));
    return await page.evaluate(async () => {
      const gl = GLctx, counts = {}, methods = Object.getPrototypeOf(gl);
      let frames = 0, counting = true;
      const tick = () => { ++frames; if (counting) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
      for (const name of Object.getOwnPropertyNames(methods)) {
        const original = Object.getOwnPropertyDescriptor(methods, name).value;
        if (typeof original !== 'function') continue;
        gl[name] = function(...args) { counts[name] = (counts[name] || 0) + 1; return original.apply(this, args); };
      }
      await new Promise((resolve) => setTimeout(resolve, 3000));
      counting = false;
      for (const name of Object.getOwnPropertyNames(methods)) delete gl[name];
      return { frames, counts };
    });
  } finally {
    await context.close();
  }
}

/// A trace of 8 s of play on `url` at `rate` times CPU throttling: per frame,
/// each thread's busy time (the page's main thread, its compositor, the GPU
/// process's main thread and the display compositor) and the main thread's
/// self time by event name (FunctionCall, EventDispatch, Layout, Paint...).
async function traceOfPlay(url, rate) {
  const { context, page, cdp } = await openPage(browser, { beforeLoad: timeFrameCallbacks });
  try {
    await page.goto(url);
    await waitForText(page, /TAP TO PLAY/, 120000);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    playTouches(page, cdp, readFileSync(REPLAY, 'utf8')).catch(() => {});  // its last touches go nowhere once the page is closed
    await new Promise((resolve) => setTimeout(resolve, 2000));  // the first touches' one-off work is not the steady frame's
    await page.evaluate(() => { window.callbackMs.length = 0; });
    await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel', 'blink', 'cc', 'gpu'] });
    await new Promise((resolve) => setTimeout(resolve, 8000));
    const { traceEvents } = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
    const frames = (await page.evaluate(() => window.callbackMs.length)) || 1;
    const names = new Map();
    for (const e of traceEvents) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    // Self time per thread and name: complete events nest on their thread.
    const perThread = new Map();
    for (const e of traceEvents) {
      if (e.ph !== 'X' || !e.dur || e.name === 'Graphics.Pipeline') continue;  // that one spans a frame's steps, not work
      const key = `${e.pid}:${e.tid}`;
      if (!perThread.has(key)) perThread.set(key, []);
      perThread.get(key).push(e);
    }
    const threads = [];
    for (const [key, events] of perThread) {
      events.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
      const self = new Map(), stack = [];
      let busy = 0;
      for (const e of events) {
        while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
        const parent = stack[stack.length - 1];
        if (parent) self.set(parent.name, (self.get(parent.name) || 0) - Math.min(e.dur, parent.ts + parent.dur - e.ts));
        else busy += e.dur;
        self.set(e.name, (self.get(e.name) || 0) + e.dur);
        stack.push(e);
      }
      threads.push({ name: names.get(key) || key, busy: busy / 1000 / frames, self });
    }
    return { frames, threads: threads.sort((a, b) => b.busy - a.busy) };
  } finally {
    await context.close();
  }
}

/// This build's page, and with --against DIR that build/web served beside it.
async function thisAndAgainst() {
  const builds = [{ name: 'this build', url: site }];
  const againstAt = process.argv.indexOf('--against');
  if (againstAt > 0) {
    const other = await serveFolder(path.resolve(process.argv[againstAt + 1]));
    builds.push({ name: path.resolve(process.argv[againstAt + 1]), url: `http://127.0.0.1:${other.address().port}/` });
  }
  return builds;
}

if (process.argv.includes('--trace')) {
  // node tests/web/figures.mjs --trace [--against DIR] [--rate N]: the game's frame and the floor's, traced.
  const rateAt = process.argv.indexOf('--rate');
  const rate = rateAt > 0 ? Number(process.argv[rateAt + 1]) : 4;
  const floorServer = await serveFolder(path.join(ROOT, 'tests/web'));
  const builds = await thisAndAgainst();
  builds.push({ name: 'floor', url: `http://127.0.0.1:${floorServer.address().port}/floor-page.html` });
  for (const build of builds) {
    const { frames, threads } = await traceOfPlay(build.url, rate);
    console.log(`${build.name}, CPU ${rate}x, ${frames} frames in 8 s: busy per frame ` +
                threads.filter((t) => t.busy >= 0.05).map((t) => `${t.name} ${t.busy.toFixed(2)} ms`).join(', '));
    for (const thread of threads.filter((t) => /CrRendererMain|CrGpuMain/.test(t.name))) {
      const top = [...thread.self].sort((a, b) => b[1] - a[1]).slice(0, 14);
      console.log(`  ${thread.name} self per frame: ` + top.map(([name, us]) => `${name} ${(us / 1000 / frames).toFixed(3)}`).join(', '));
    }
  }
  await browser.close();
  server.close();
  process.exit(0);
}

/// Before the page loads: every WebGL 2 call until the first frame, with its
/// time, so that the start-up's calls can be put in the steps that made them.
function watchStartUpGlCalls() {
  window.startUpGlCalls = [];
  const methods = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(methods)) {
    const original = Object.getOwnPropertyDescriptor(methods, name).value;
    if (typeof original !== 'function' || name === 'constructor') continue;
    methods[name] = function(...args) {
      const start = performance.now();
      const result = original.apply(this, args);
      if (!window.ballgameFrames?.frames) window.startUpGlCalls.push({ name, at: start, ms: performance.now() - start });
      return result;
    };
  }
}

/// The start-up's WebGL calls on `url` at 4x, by the step (the task's steps) they fell in: count and ms by name.
async function glCallsInStartUp(url) {
  const { context, page, cdp } = await openPage(browser, { beforeLoad: watchStartUpGlCalls });
  try {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(url);
    await waitForFrames(page, 1, 180000);
    return await page.evaluate(() => {
      const steps = performance.getEntriesByType('measure').filter((m) => m.name.startsWith('ballgame start-up: '));
      const groups = {};
      for (const call of window.startUpGlCalls) {
        const step = steps.find((m) => call.at >= m.startTime - 0.5 && call.at <= m.startTime + m.duration + 0.5);
        const key = step ? step.name.slice(19) : 'outside the steps (the page, the first frame)';
        const group = (groups[key] ??= {});
        const entry = (group[call.name] ??= { n: 0, ms: 0 });
        ++entry.n;
        entry.ms += call.ms;
      }
      return groups;
    });
  } finally {
    await context.close();
  }
}

if (process.argv.includes('--gl-calls') && process.argv.includes('start-up')) {
  // node tests/web/figures.mjs --gl-calls start-up [--against DIR]: the calls of the start-up at 4x, by its steps.
  const builds = await thisAndAgainst();
  for (const build of builds) {
    const groups = await glCallsInStartUp(build.url);
    for (const [step, calls] of Object.entries(groups)) {
      const byTime = Object.entries(calls).sort((a, b) => b[1].ms - a[1].ms);
      const total = byTime.reduce((sum, [, c]) => sum + c.ms, 0);
      console.log(`${build.name}, ${step}: WebGL ${total.toFixed(1)} ms: ` +
                  byTime.map(([name, c]) => `${name} ${c.n}x ${c.ms.toFixed(1)} ms`).join(', '));
    }
  }
  await browser.close();
  server.close();
  process.exit(0);
}

if (process.argv.includes('--gl-calls')) {
  const builds = await thisAndAgainst();
  for (const build of builds) {
    const { frames, counts } = await glCallsInPlay(build.url);
    const perFrame = Object.entries(counts).map(([name, n]) => [name, n / frames]).sort((a, b) => b[1] - a[1]);
    console.log(`${build.name}: ${perFrame.reduce((sum, [, n]) => sum + n, 0).toFixed(0)} WebGL calls a frame (${frames} frames): ` +
                perFrame.map(([name, n]) => `${name} ${n.toFixed(1)}`).join(', '));
  }
  await browser.close();
  server.close();
  process.exit(0);
}

if (process.argv.includes('--play')) {
  const builds = await thisAndAgainst();
  // The floor: a bare WebGL 2 page with the same touches, what the browser spends on any page like ours.
  const floorServer = await serveFolder(path.join(ROOT, 'tests/web'));
  builds.push({ name: 'floor (bare WebGL page)', url: `http://127.0.0.1:${floorServer.address().port}/floor-page.html`, floor: true });
  // Below it, the same page that only clears its canvas each frame: the least a WebGL page that draws can cost.
  builds.push({ name: 'clear only (bare WebGL page)', url: `http://127.0.0.1:${floorServer.address().port}/floor-page.html?draw=clear`,
                floor: true, clearOnly: true });
  const roundsAt = process.argv.indexOf('--rounds');
  const rounds = roundsAt > 0 ? Math.max(1, Number(process.argv[roundsAt + 1]) || 1) : 2;
  const rows = [];
  for (let round = 0; round < rounds; ++round) {
    for (const rate of [1, 4, 6]) {
      for (const build of builds) {
        const run = { rate, build: build.name, floor: !!build.floor, ...(await framesInPlay(build.url, rate)) };
        const kept = rows.findIndex((r) => r.rate === rate && r.build === build.name);
        if (kept < 0) rows.push(run);
        else if (run.busyPerFrame < rows[kept].busyPerFrame) rows[kept] = run;
      }
    }
  }
  const unthrottled = (row) => rows.find((r) => r.rate === 1 && r.build === row.build);
  for (const rate of [1, 4, 6]) {
    const floor = rows.find((r) => r.rate === rate && r.floor && !builds.find((b) => b.name === r.build).clearOnly);
    const other = rows.find((r) => r.rate === rate && builds[1] && !builds[1].floor && r.build === builds[1].name);
    for (const row of rows.filter((r) => r.rate === rate)) {
      const ratios = [`${(row.busyPerFrame / unthrottled(row).busyPerFrame).toFixed(1)}x unthrottled`];
      if (row.build === builds[0].name && other) ratios.push(`${(row.busyPerFrame / other.busyPerFrame).toFixed(2)}x the other build`);
      if (!row.floor) ratios.push(`${(row.busyPerFrame / floor.busyPerFrame).toFixed(2)}x the floor's`);
      console.log(`CPU ${row.rate}x, ${row.build}: main thread ${row.busyPerFrame.toFixed(2)} ms per frame (${ratios.join(', ')}), ` +
                  `${row.busyPerSecond.toFixed(0)} ms per second` +
                  `${row.floor ? '' : ` (${(row.busyPerSecond / floor.busyPerSecond).toFixed(2)}x the floor's)`}, ` +
                  `the page's frame callback ${row.callbackPerFrame.toFixed(2)} ms (longest ${row.longestFive.map((ms) => ms.toFixed(1)).join(', ')} ms, ` +
                  `${row.over} over 16.7 ms), ${row.frames} frames drawn in 20 s (${(row.frames / 20).toFixed(1)} a second)`);
    }
  }
  await browser.close();
  server.close();
  process.exit(0);
}

// --- start-up as a phone, side by side with another build

/// The page's long tasks from its start, and the browser's two long calls
/// the game makes (a WebGL 2 context, an AudioContext): how long each took
/// alone and with what it was asked.
function watchStartUp() {
  window.startSeen = { longTasks: [], calls: [] };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.startSeen.longTasks.push({ at: entry.startTime, ms: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function(kind, attributes) {
    const start = performance.now();
    const context = getContext.call(this, kind, attributes);
    if (kind === 'webgl2')
      window.startSeen.calls.push({ name: 'webgl2 context', at: start, ms: performance.now() - start, options: attributes ?? null });
    return context;
  };
  const RealAudioContext = window.AudioContext;
  if (RealAudioContext) {
    window.AudioContext = class extends RealAudioContext {
      constructor(options) {
        const start = performance.now();
        super(options);
        window.startSeen.calls.push({ name: 'AudioContext', at: start, ms: performance.now() - start, options: options ?? null });
      }
    };
  }
}

/// The same two calls on a page with nothing else (bare-calls.html), at `rate`x, with the game's options.
async function bareCalls(rate, calls) {
  const { context, page, cdp } = await openPage(browser);
  try {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const options = (name) => encodeURIComponent(JSON.stringify(calls.find((c) => c.name === name)?.options ?? null));
    await page.goto(`${pathToFileURL(path.join(ROOT, 'tests/web/bare-calls.html')).href}?webgl=${options('webgl2 context')}&audio=${options('AudioContext')}`);
    // Asked again until they are done (a file: page may still be settling into its own process).
    for (const deadline = Date.now() + 60000; Date.now() < deadline;) {
      const calls = await page.evaluate(() => (window.bareCallsDone ? window.bareCalls : null)).catch(() => null);
      if (calls) return calls;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error('the bare page did not make its calls within a minute');
  } finally {
    await context.close();
  }
}

const PHONE_NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

/// The readings of the visit in `page` so far, once its first frame is drawn.
async function startReadings(page) {
  await waitForFrames(page, 1, 180000);
  await new Promise((resolve) => setTimeout(resolve, 500));  // the tasks right after the first frame
  return page.evaluate(() => {
    const firstFrameAt = window.ballgameFrames.firstFrameAt;
    const tasks = window.startSeen.longTasks.filter((t) => t.at < firstFrameAt + 500);
    // The start-up's frames, as the program names the steps each ran, and the long tasks they fell in.
    const steps = performance.getEntriesByType('measure').filter((m) => m.name.startsWith('ballgame start-up: '));
    const held = tasks.filter((t) => t.ms > 50).map((t) => {
      const inside = steps.filter((m) => m.startTime >= t.at - 1 && m.startTime + m.duration <= t.at + t.ms + 1);
      return { at: t.at, ms: t.ms, steps: inside.map((m) => `${m.name.slice(19)} ${m.duration.toFixed(0)} ms`) };
    });
    return { firstFrameAt, held, calls: window.startSeen.calls.map(({ name, at, ms, options }) => ({ name, at, ms, options })),
             loadingAt: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
             longestTask: Math.max(0, ...tasks.map((t) => t.ms)), tasksOver50: tasks.filter((t) => t.ms > 50).length };
  });
}

/// When the page's sounds file had arrived (its resource timing), once the page has taken it; NaN for a page without one.
async function soundsIn(page) {
  for (const deadline = Date.now() + 60000; Date.now() < deadline;) {
    const at = await page.evaluate(() => {
      const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/sounds.data'));
      if (!entry) return typeof ballgameSounds === 'string' ? null : NaN;
      return FS.analyzePath('/shipped/sounds.bin.coming').exists ? null : entry.responseEnd;
    }).catch(() => null);
    if (at !== null) return at;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return NaN;
}

/// A visit of `url` at `rate`x CPU (over the phone's network with `network`), and with `next` the next visit too.
async function startVisit(url, rate, { network = false, next = false, serve, secure = false } = {}) {
  const { context, page, cdp } = await openPage(browser, { beforeLoad: watchStartUp });
  try {
    // The figures' own certificate, made for this run, is no authority's.
    if (secure) await cdp.send('Security.setIgnoreCertificateErrors', { ignore: true });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    if (network) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', PHONE_NETWORK);
    }
    if (serve) {
      await page.setRequestInterception(true);
      page.on('request', (request) => serve(request));
    }
    await page.goto(url);
    const first = await startReadings(page);
    // Over the network: when the sounds, fetched after the first frame's files, were in (a build that has them apart).
    if (network) first.soundsAt = await soundsIn(page);
    if (!next) return { first };
    // What the first visit made is kept (a second after its first frame), and the service worker has the files.
    await new Promise((resolve) => setTimeout(resolve, 2000));
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise((resolve) => setTimeout(resolve, 60000))]));
    await page.reload();
    return { first, next: await startReadings(page) };
  } finally {
    await context.close();
  }
}

/// The ads in the smallest containers that let them start at once: MRAID ready and seen, Meta's and Google's calls.
const AD_URL = 'http://playable.test/ad.html';
const ADS = { mraid: 'mraid.html', meta: 'meta.html', google: 'google.zip' };
const MINIMAL_MRAID = `window.mraid = { getVersion: () => '3.0', getState: () => 'default', isViewable: () => true,
  addEventListener: (name, f) => { if (name === 'exposureChange') setTimeout(() => f(100, null, null), 0); },
  removeEventListener() {}, open() {}, getPlacementType: () => 'interstitial' };`;
function adHtml(dir, name) {
  const file = path.join(dir, 'playables', ADS[name]);
  if (!file.endsWith('.zip')) return readFileSync(file);
  // Its one entry, index.html, found through the central directory (the local header may leave the sizes out).
  const zip = readFileSync(file);
  let end = zip.length - 22;
  while (end > 0 && zip.readUInt32LE(end) !== 0x06054b50) --end;
  const at = zip.readUInt32LE(end + 16), local = zip.readUInt32LE(at + 42);
  const start = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
  const data = zip.subarray(start, start + zip.readUInt32LE(at + 20));
  return zip.readUInt16LE(at + 10) === 8 ? inflateRawSync(data) : data;
}
function adServer(dir, name) {
  const html = adHtml(dir, name);
  return (request) => {
    const url = request.url();
    if (url === AD_URL) return request.respond({ status: 200, contentType: 'text/html; charset=utf-8', body: html });
    if (url === 'http://playable.test/mraid.js') return request.respond({ status: 200, contentType: 'text/javascript', body: MINIMAL_MRAID });
    if (url.includes('exitapi.js')) return request.respond({ status: 200, contentType: 'text/javascript', body: 'window.ExitApi = { exit() {} };' });
    if (url.startsWith('data:') || url.startsWith('blob:')) return request.continue();
    return request.abort('internetdisconnected');
  };
}

/// A key and a certificate for 127.0.0.1, made by openssl for this run alone.
function selfSignedCertificate() {
  const dir = mkdtempSync(path.join(tmpdir(), 'figures-tls-'));
  try {
    const made = spawnSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=127.0.0.1',
                                       '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', path.join(dir, 'key.pem'),
                                       '-out', path.join(dir, 'cert.pem')], { encoding: 'utf8' });
    if (made.status !== 0) throw new Error(`openssl could not make a certificate: ${made.stderr || made.error}`);
    return { key: readFileSync(path.join(dir, 'key.pem')), cert: readFileSync(path.join(dir, 'cert.pem')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function startUpFigures() {
  const baseAt = process.argv.indexOf('--base'), thisAt = process.argv.indexOf('--this');
  const ratesAt = process.argv.indexOf('--rates');
  const rates = ratesAt > 0 ? process.argv[ratesAt + 1].split(',').map(Number) : [1, 4, 6];
  const builds = [{ name: 'this build', dir: thisAt > 0 ? path.resolve(process.argv[thisAt + 1]) : path.join(ROOT, 'build') }];
  if (baseAt > 0) builds.push({ name: 'base', dir: path.resolve(process.argv[baseAt + 1]) });
  for (const build of builds) {
    build.server = await serveFolder(path.join(build.dir, 'web'));
    build.site = `http://127.0.0.1:${build.server.address().port}/`;
  }
  const ms = (v) => `${Number.isFinite(v) ? v.toFixed(0) : '-'} ms`;
  const task = (r) => `${ms(r.longestTask)} (${r.tasksOver50} over 50 ms)`;
  const rows = [];
  // The browser's own first start (its GPU process, its caches) is no build's: one visit first, not counted.
  await startVisit(builds[builds.length - 1].site, 1);
  // Each rate, each build in turn, so that a busy moment of the machine falls on both.
  for (const rate of process.argv.includes('--network-only') ? [] : rates) {
    for (const build of builds) {
      const row = { rate, build: build.name };
      row.page = await startVisit(build.site, rate, { next: true });
      row.bare = await bareCalls(rate, row.page.first.calls);
      row.playable = (await startVisit(pathToFileURL(path.join(build.dir, 'ballgame-playable.html')).href, rate)).first;
      row.ads = {};
      for (const name of Object.keys(ADS))
        if (existsSync(path.join(build.dir, 'playables', ADS[name])))
          row.ads[name] = (await startVisit(AD_URL, rate, { serve: adServer(build.dir, name) })).first;
      rows.push(row);
    }
  }
  const unthrottled = (row) => rows.find((r) => r.rate === 1 && r.build === row.build);
  for (const row of rows) {
    const ratio = (pick) => (unthrottled(row) ? `${(pick(row) / pick(unthrottled(row))).toFixed(1)}x` : '-');
    console.log(`CPU ${row.rate}x, ${row.build}: first frame page ${ms(row.page.first.firstFrameAt)} (${ratio((r) => r.page.first.firstFrameAt)}), ` +
                `longest task ${task(row.page.first)}; next visit ${ms(row.page.next.firstFrameAt)}, longest task ${task(row.page.next)}; ` +
                `playable ${ms(row.playable.firstFrameAt)} (${ratio((r) => r.playable.firstFrameAt)}), longest task ${task(row.playable)}; ` +
                `ads ${Object.entries(row.ads).map(([n, r]) => `${n} ${ms(r.firstFrameAt)} (task ${ms(r.longestTask)})`).join(', ')}`);
  }
  for (const row of rows) {
    // The browser's long calls alone: in the game's page (and when, beside its first frame) and on a bare page.
    const game = row.page.first.calls.map((c) => `${c.name} ${ms(c.ms)} at ${ms(c.at)}`).join(', ');
    const bare = row.bare.map((c) => `${c.name} ${ms(c.ms)}`).join(', ');
    console.log(`CPU ${row.rate}x, ${row.build}: the browser's calls in the page: ${game || 'none'} (first frame at ` +
                `${ms(row.page.first.firstFrameAt)}); on a bare page: ${bare}; asked with ` +
                `${row.page.first.calls.map((c) => `${c.name} ${JSON.stringify(c.options)}`).join(', ')}`);
  }
  if (process.argv.includes('--tasks')) {
    // Each task over 50 ms, and the start-up steps that ran in it (none: the runtime's own, or the browser's).
    for (const row of rows) {
      const visits = { 'page, first visit': row.page.first, 'page, next visit': row.page.next, playable: row.playable };
      for (const [name, r] of Object.entries(row.ads)) visits[`ad ${name}`] = r;
      for (const [name, r] of Object.entries(visits)) {
        const held = r.held.map((t) => `${ms(t.ms)} at ${ms(t.at)}${t.steps.length ? ` (${t.steps.join('; ')})` : ''}`);
        console.log(`CPU ${row.rate}x, ${row.build}, ${name}: tasks over 50 ms: ${held.join(', ') || 'none'}`);
      }
    }
  }
  if (process.argv.includes('--no-network')) return;
  // Over plain HTTP (./play --web on the local network) chromium asks for gzip;
  // over HTTPS, as a public host serves the page, for brotli too: both, each
  // build in turn.
  const tls = selfSignedCertificate();
  for (const build of builds) {
    build.secureServer = await serveFolder(path.join(build.dir, 'web'), { tls });
    build.secureSite = `https://127.0.0.1:${build.secureServer.address().port}/`;
  }
  // (Over HTTPS the first visit alone: the browser keeps no service worker
  // for a certificate no authority signed, so its next visit is not a phone's.)
  for (const secure of [false, true]) {
    for (const build of builds) {
      const run = await startVisit(secure ? build.secureSite : build.site, 4, { network: true, next: !secure, secure });
      console.log(`phone network (1.6 Mbit/s, 150 ms) at 4x over ${secure ? 'HTTPS (brotli)' : 'HTTP (gzip)'}, ${build.name}: ` +
                  `first visit loading screen ${ms(run.first.loadingAt)}, first frame ${ms(run.first.firstFrameAt)}, ` +
                  `sounds in ${ms(run.first.soundsAt)}` + (run.next ? `; next visit loading screen ${ms(run.next.loadingAt)}, ` +
                  `first frame ${ms(run.next.firstFrameAt)}` : ''));
    }
  }
  for (const build of builds) build.secureServer.close();
  for (const build of builds) {
    // What the first frame waits for, then what comes after it (the sounds, in a build that has them apart).
    const sizes = async (files) => {
      const sent = { gzip: 0, br: 0 };
      let plain = 0;
      for (const file of files) {
        for (const encoding of ['gzip', 'br']) {  // what chromium asks over HTTP, and over HTTPS
          const response = await fetch(build.site + file, { headers: { 'accept-encoding': encoding } });
          if (!response.ok) continue;
          const bytes = (await response.arrayBuffer()).byteLength;
          if (encoding === 'gzip') plain += bytes;
          sent[encoding] += Number(response.headers.get('content-length'));
        }
      }
      return `${(sent.gzip / 1e6).toFixed(2)} MB sent gzip, ${(sent.br / 1e6).toFixed(2)} MB brotli (${(plain / 1e6).toFixed(2)} MB plain)`;
    };
    console.log(`${build.name}: the first frame's files ${await sizes(['', 'index.js', 'index.wasm', 'index.data'])}, ` +
                `after it ${await sizes(['sounds.data'])}`);
    build.server.close();
  }
}

if (process.argv.includes('--start-up')) {
  await startUpFigures();
  await browser.close();
  server.close();
  process.exit(0);
}

if (PHONE_ONLY) {
  const playable = pathToFileURL(path.join(ROOT, 'build/ballgame-playable.html')).href;
  const rows = [];
  for (const rate of [1, 4, 6]) {
    const page = await asAPhone(site, rate, true);
    const single = await asAPhone(playable, rate, false);
    rows.push({ rate, page, single });
  }
  for (const { rate, page, single } of rows)
    console.log(`CPU ${rate}x: first frame page ${page.firstFrameAt.toFixed(0)} ms, playable ${single.firstFrameAt.toFixed(0)} ms ` +
                `(${(page.firstFrameAt / rows[0].page.firstFrameAt).toFixed(1)}x / ${(single.firstFrameAt / rows[0].single.firstFrameAt).toFixed(1)}x unthrottled); ` +
                `longest start-up task ${page.longestStartTask.toFixed(0)} ms (playable ${single.longestStartTask.toFixed(0)} ms); ` +
                `next visit of the page: first frame ${page.nextFirstFrameAt.toFixed(0)} ms, longest start-up task ${page.nextLongestStartTask.toFixed(0)} ms; ` +
                `in 20 s of play: main thread ${page.msPerFrame.toFixed(2)} ms per frame ` +
                `(${(page.msPerFrame / rows[0].page.msPerFrame).toFixed(1)}x), ${page.frames} frames, ${page.over} missed`);
  let sent = 0, plain = 0;
  for (const file of ['', 'index.js', 'index.wasm', 'index.data']) {
    const response = await fetch(site + file, { headers: { 'accept-encoding': 'br, gzip' } });
    plain += (await response.arrayBuffer()).byteLength;
    sent += Number(response.headers.get('content-length'));
  }
  console.log(`the page's files from the server: ${(sent / 1e6).toFixed(2)} MB sent (${(plain / 1e6).toFixed(2)} MB plain)`);
  await browser.close();
  server.close();
  process.exit(0);
}

const pageLoads = [], playableLoads = [];
for (let i = 0; i < 5; ++i) pageLoads.push(await firstFrame(site));
for (let i = 0; i < 5; ++i) playableLoads.push(await firstFrame(pathToFileURL(path.join(ROOT, 'build/ballgame-playable.html')).href));
console.log(`navigation to the first drawn frame: page ${median(pageLoads).toFixed(0)} ms, ` +
            `single-file playable ${median(playableLoads).toFixed(0)} ms (median of 5; all: ${pageLoads.map(Math.round)} / ${playableLoads.map(Math.round)})`);

const webWalls = [];
let report = '';
for (let i = 0; i < RUNS; ++i) {
  const run = await headlessRun();
  webWalls.push(run.wall);
  report = run.report;
}
console.log(`headless replay in the page: ${report}`);
const webFrame = least(webWalls);
if (existsSync(NATIVE)) {
  const nativeFrame = least(Array.from({ length: RUNS }, nativeRun));
  console.log(`a frame of level 1 (frames ${WINDOW.join('-')} of the replay, headless): browser ${webFrame} µs, ` +
              `native ${nativeFrame} µs, ratio ${(webFrame / Math.max(nativeFrame, 1)).toFixed(2)} (whole microseconds)`);
} else {
  console.log(`a frame of level 1, headless: browser ${webFrame} µs (no native build at ${NATIVE})`);
}

{
  const { context, page, cdp } = await openPage(browser);
  await page.goto(site);
  await waitForText(page, /TAP TO PLAY/);
  await waitForFrames(page, 30);
  const climbing = playTouches(page, cdp, readFileSync(REPLAY, 'utf8'));
  const means = [];
  let stretches = 0;
  while (means.length < 10) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    const stats = await page.evaluate(() => window.ballgameFrames);
    if (stats.stretches > stretches && stats.frames > 120) means.push(stats.meanFrameMs);
    stretches = stats.stretches;
  }
  await climbing;
  console.log(`a drawn frame while climbing level 1 in the page: ${median(means).toFixed(2)} ms of the game's time ` +
              `(median of ${means.length} means of 60 frames; the GPU work runs in the browser's own process)`);
  await waitForFrames(page, 1000, 120000);
  const stats = await page.evaluate(() => window.ballgameFrames);
  await cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const mib = (n) => `${(n / 1048576).toFixed(1)} MiB`;
  console.log(`memory after ${stats.frames} frames: program ${mib(stats.heapBytes)} (at most ${mib(stats.usedBytes)} of it ` +
              `ever in use), JS heap used ${mib(metrics.JSHeapUsedSize)} of ${mib(metrics.JSHeapTotalSize)}`);
  await context.close();
}

await browser.close();
server.close();
