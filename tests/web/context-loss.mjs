// A phone taking the GPU away in the middle of a level, in a real browser:
// WEBGL_lose_context drops the canvas's context while the ball climbs and
// gives it back a moment later. The game waits with its state in memory (no
// frame runs while the context is gone), rebuilds what the GPU held and
// plays on in the same page: the same level and score, still in play (no
// start card), a real picture, no reload and nothing alarming in the console. A
// context lost while the page is hidden comes back paused until it is shown.
//
//   node tests/web/context-loss.mjs [--site build/web]
//
// Exits 77 (skipped) with the reason when chromium cannot start.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { PHONE_PLAIN, ROOT, browserOrSkip, openPage, playTouches, pngColours, screenText, serveSite, siteOption,
         waitForFrames, waitForText } from './browser.mjs';

// The first 8 s of level 1's replay: the tap, and the start of the climb.
const REPLAY = readFileSync(path.join(ROOT, 'tools/replays/first-level.replay'), 'utf8').split('\n')
  .filter((l) => !/^\d/.test(l) || Number(l.split(/\s+/)[0]) < 480).join('\n') + '\n480 ended 270 516\n';

const browser = await browserOrSkip();
const site = serveSite(siteOption());
const pageUrl = () => `${site.url}?seed=3`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const frames = (page) => page.evaluate(() => window.ballgameFrames.frames);

/// The page's context, and a way to take it and give it back.
async function loseContext(page) {
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('canvas').getContext('webgl2').isContextLost());
}
const restoreContext = (page) => page.evaluate(() => window.loseContext.restoreContext());
const contextBack = (page) => page.waitForFunction(() => !document.getElementById('canvas').getContext('webgl2').isContextLost());

/// The interface's texts that say where the game is (level, score, best), in
/// order; not the passing score popups, which a frame may end at any time.
const standing = (text) => text.split('\n').filter((l) => /Level|Score|Best/i.test(l) && !/Popup/.test(l)).join('\n');

/// What is alarming among the console's lines: errors, and warnings about WebGL or the context.
const alarming = (lines) => lines.filter((l) => /^(error|pageerror)/.test(l) || /^warn.*(WebGL|GL_|context)/i.test(l));

test('a context lost mid-level and given back: the same page plays on where it was, drawn, quietly', async () => {
  const { context, page, cdp, consoleLines } = await openPage(browser, { viewport: PHONE_PLAIN });
  try {
    await page.goto(pageUrl());
    await waitForText(page, /TAP TO PLAY/);
    await page.evaluate(() => { window.samePage = true; });
    const climbing = playTouches(page, cdp, REPLAY).catch(() => {});
    await sleep(3000);  // tapped, and the ball is on its way up
    const said = consoleLines.length;
    await loseContext(page);
    const textLost = await screenText(page);
    const framesLost = await frames(page);
    await sleep(1000);
    assert.equal(await frames(page), framesLost, 'no frame of the game runs while the context is gone');
    await restoreContext(page);
    await contextBack(page);
    // Right after: the game where it stopped, before a frame moves it on.
    assert.equal(standing(await screenText(page)), standing(textLost), 'the level and score are kept');
    await waitForFrames(page, framesLost + 30);
    await climbing;
    assert.equal(await page.evaluate(() => window.samePage), true, 'the page was not loaded again');
    const text = await screenText(page);
    assert.doesNotMatch(text, /TAP TO PLAY/, 'the level goes on: the start card does not come back');
    const picture = pngColours(await page.screenshot({ type: 'png' }));
    assert.ok(picture.distinct > 200 && picture.commonestShare < 0.6,
              `after the restore the page draws the game (${picture.distinct} colours, the commonest ${picture.commonestShare.toFixed(2)})`);
    assert.deepEqual(alarming(consoleLines.slice(said)), []);
    assert.ok(consoleLines.slice(said).some((l) => /the GPU context is back/.test(l)), consoleLines.slice(said).join('\n'));
  } finally {
    await context.close();
  }
});

test('a context given back while the page is hidden: paused until it is shown, then drawn', async () => {
  const { context, page, consoleLines } = await openPage(browser, { viewport: PHONE_PLAIN });
  try {
    await page.goto(pageUrl());
    await waitForText(page, /TAP TO PLAY/);
    await waitForFrames(page, 10);
    await loseContext(page);
    // Another tab in front: this page is hidden when its context comes back.
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden);
    await restoreContext(page);
    await contextBack(page);
    const framesHidden = await frames(page);
    await sleep(500);
    assert.equal(await frames(page), framesHidden, 'nothing runs while hidden');
    await page.bringToFront();
    await other.close();
    await waitForFrames(page, framesHidden + 30);
    const picture = pngColours(await page.screenshot({ type: 'png' }));
    assert.ok(picture.distinct > 200, `drawn again once shown (${picture.distinct} colours)`);
    assert.match(await screenText(page), /TAP TO PLAY/);
    assert.deepEqual(alarming(consoleLines), []);
  } finally {
    await context.close();
  }
});
