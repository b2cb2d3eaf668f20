// Figures of the web build in headless chromium (not a test: it prints them).
//
//   node tests/web/figures.mjs [--native build/release/ballgame]
//
// - navigation to the first drawn frame, the page and the single-file playable (median of 5 loads);
// - the game's frame in the browser against the native build: the demo replay
//   of level 1 run headless (no drawing, fixed 1/60 s frames, the same seed)
//   in the page and natively, timed from the program's first output line to
//   its report, per frame, with one-frame runs taken off for the start-up
//   (the quickest of 7 runs each); and the mean time of a drawn frame in the
//   page while climbing;
// - the page's memory after 1,000 frames (the program's memory and the JS heap).
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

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

/// Milliseconds between the page's first program output and the headless run's report.
async function headlessRun(query) {
  const { context, page } = await openPage(browser, {
    beforeLoad: () => {
      window.ballgameLines = [];
      for (const kind of ['log', 'warn']) {
        const real = console[kind].bind(console);
        console[kind] = (...args) => {
          window.ballgameLines.push([performance.now(), String(args[0])]);
          real(...args);
        };
      }
    },
  });
  await page.goto(site + query);
  await page.waitForFunction(() => window.ballgameLines.some(([, l]) => l.startsWith('ballgame: ran')), { timeout: 120000 });
  const lines = await page.evaluate(() => window.ballgameLines);
  await context.close();
  const report = lines.find(([, l]) => l.startsWith('ballgame: ran'));
  return { ms: report[0] - lines[0][0], report: report[1], frames: Number(/ran (\d+) frames/.exec(report[1])[1]) };
}

/// The same span natively: from the program's first output line to its report.
function nativeRun(args) {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'ballgame-figures-'));  // a fresh player, as a fresh page has
  return new Promise((resolve, reject) => {
    const child = spawn(NATIVE, ['--headless', '--seed', '1', '--data-dir', dataDir, '--assets',
                                 path.join(ROOT, 'assets'), ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let first = null, report = null;
    const take = (chunk) => {
      const now = performance.now();
      first ??= now;
      if (String(chunk).includes('ballgame: ran')) report = now;
    };
    child.stdout.on('data', take);
    child.stderr.on('data', take);
    child.on('error', reject);
    child.on('close', () => {
      rmSync(dataDir, { recursive: true, force: true });
      if (report === null) reject(new Error(`${NATIVE} gave no report`));
      else resolve(report - first);
    });
  });
}

const pageLoads = [], playableLoads = [];
for (let i = 0; i < 5; ++i) pageLoads.push(await firstFrame(site));
for (let i = 0; i < 5; ++i) playableLoads.push(await firstFrame(pathToFileURL(path.join(ROOT, 'build/ballgame-playable.html')).href));
console.log(`navigation to the first drawn frame: page ${median(pageLoads).toFixed(0)} ms, ` +
            `single-file playable ${median(playableLoads).toFixed(0)} ms (median of 5; all: ${pageLoads.map(Math.round)} / ${playableLoads.map(Math.round)})`);

const webRuns = [], webOnes = [];
let report = '';
for (let i = 0; i < RUNS; ++i) {
  const run = await headlessRun('?headless&replay=first-level&seed=1');
  webRuns.push(run.ms);
  report = `${run.report} (${run.frames} frames)`;
  webOnes.push((await headlessRun('?headless&frames=1&seed=1')).ms);
}
const frames = Number(/ran (\d+) frames/.exec(report)[1]);
const webFrame = (least(webRuns) - least(webOnes)) / (frames - 1);
console.log(`headless replay in the page: ${report}`);
if (existsSync(NATIVE)) {
  const nativeRuns = [], nativeOnes = [];
  for (let i = 0; i < RUNS; ++i) {
    nativeRuns.push(await nativeRun(['--replay', REPLAY]));
    nativeOnes.push(await nativeRun(['--frames', '1']));
  }
  const nativeFrame = (least(nativeRuns) - least(nativeOnes)) / (frames - 1);
  console.log(`a frame of level 1, headless: browser ${(webFrame * 1000).toFixed(0)} µs, native ${(nativeFrame * 1000).toFixed(0)} µs, ` +
              `ratio ${(webFrame / nativeFrame).toFixed(2)}`);
} else {
  console.log(`a frame of level 1, headless: browser ${(webFrame * 1000).toFixed(0)} µs (no native build at ${NATIVE})`);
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
