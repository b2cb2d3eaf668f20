// The start card's comfort switches in a real browser, on a phone, touched
// only: reduced motion starts as the browser's prefers-reduced-motion asks
// until the player flips the switch, whose choice then outlives a reload
// whatever the system says; and a browser without navigator.vibrate shows no
// vibration switch, the other two centred in its place.
//
// The switches are icons, so they are read from screenshots with a fixed
// seed (the same colour theme and level behind them in every run): inside a
// switch's shaded disc nothing of the playfield is bright, so the bright
// pixels there are the icon's, wherever the switch stands. One page runs at a
// time: a second page drawing in software beside it slows both several times.
//
//   node tests/web/comfort.mjs [--site build/web]
//
// Exits 77 (skipped) with the reason when chromium cannot start.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PHONE, browserOrSkip, openPage, pngPixels, serveSite, siteOption, storageEntries, waitForFrames,
         waitForText } from './browser.mjs';

const PREFS_KEY = 'ballgame:/data/prefs.json';

// The switch row, in the interface's 540-unit-wide design: centres below the
// top edge and across from the middle, with three switches or two.
const DESIGN_WIDTH = 540, ROW_Y = 46, HALF_SWITCH = 36;
const THREE = { sound: -88, motion: 0, vibration: 88 };
const TWO = { sound: -44, motion: 44 };

const browser = await browserOrSkip();
const site = serveSite(siteOption());
const pageUrl = () => `${site.url}?seed=7`;

/// A fresh phone page, the system's reduced-motion wish set, vibration taken away on request.
async function phone({ reduceMotion = false, vibrates = true } = {}) {
  const opened = await openPage(browser, vibrates ? {} : { beforeLoad: () => { delete Navigator.prototype.vibrate; } });
  await opened.cdp.send('Emulation.setEmulatedMedia',
                        { features: [{ name: 'prefers-reduced-motion', value: reduceMotion ? 'reduce' : 'no-preference' }] });
  return opened;
}

/// Waits for the start card, whole, after a page load.
async function startCard(page) {
  await waitForText(page, /TAP TO PLAY/);
  await waitForFrames(page, 60);
}

/// The bright pixels in the switch disc centred `x` design units from the middle of a screenshot, as one string of 0 and 1.
function iconAt({ width, channels, pixels }, x) {
  const scale = width / DESIGN_WIDTH, cx = Math.round(width / 2 + x * scale), cy = Math.round(ROW_Y * scale);
  const half = Math.round(HALF_SWITCH * scale);
  let bits = '';
  for (let y = cy - half; y < cy + half; ++y)
    for (let px = cx - half; px < cx + half; ++px) {
      const i = (y * width + px) * channels;
      // The disc only: past its edge, in the square's corners, the playfield shows.
      if ((px - cx) ** 2 + (y - cy) ** 2 > (half - 2) ** 2) continue;
      bits += Math.min(pixels[i], pixels[i + 1], pixels[i + 2]) > 200 ? '1' : '0';
    }
  return bits;
}
/// The icons of the switches in `layouts` (each a name and a centre: THREE, TWO), all from one screenshot.
async function iconsAt(page, ...layouts) {
  const shot = pngPixels(await page.screenshot());
  return layouts.map((layout) => Object.fromEntries(Object.entries(layout).map(([name, x]) => [name, iconAt(shot, x)])));
}
const motionIcon = async (page) => (await iconsAt(page, { motion: THREE.motion }))[0].motion;

/// How alike two icons are: the share of their bright pixels they have in common (1 the same, 0 nothing shared).
function likeness(a, b) {
  let both = 0, either = 0;
  for (let i = 0; i < a.length; ++i) {
    if (a[i] === '1' && b[i] === '1') ++both;
    if (a[i] === '1' || b[i] === '1') ++either;
  }
  return either ? both / either : 1;
}
const assertSame = (a, b, what) => assert.ok(likeness(a, b) > 0.95, `${what}: likeness ${likeness(a, b).toFixed(2)}`);
const assertOther = (a, b, what) => assert.ok(likeness(a, b) < 0.8, `${what}: likeness ${likeness(a, b).toFixed(2)}`);

async function tap(cdp, designX) {
  const scale = PHONE.width / DESIGN_WIDTH;
  const point = { x: PHONE.width / 2 + designX * scale, y: ROW_Y * scale, id: 1, radiusX: 4, radiusY: 4, force: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const storedCalm = async (page) => {
  const entry = (await storageEntries(page))[PREFS_KEY];
  return entry === undefined ? undefined : JSON.parse(Buffer.from(entry, 'base64').toString('utf8')).calm;
};

/// A fresh phone page with the system's reduced-motion wish, at its start card:
/// checks that the page sees the wish, and that following it stored no choice.
async function startedPhone(reduceMotion) {
  const opened = await phone({ reduceMotion });
  const { page } = opened;
  await page.goto(pageUrl());
  assert.equal(await page.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches), reduceMotion);
  await startCard(page);
  // The system's wish is only followed, not stored as a choice.
  assert.equal(await storedCalm(page), undefined);
  return opened;
}

test('reduced motion follows the system until the player flips the switch; the choice outlives a reload', async () => {
  // The switch as the system's wish alone sets it, first at full motion.
  const first = {};
  {
    const { context, page } = await startedPhone(false);
    try {
      first.full = await motionIcon(page);
    } finally {
      await context.close();
    }
  }
  // Each player flips the switch against the system's wish: it shows the
  // other wish's state at once, and after a reload (the system unchanged).
  for (const [name, other, calm] of [['reduce', 'full', 0], ['full', 'reduce', 1]]) {
    const { context, page, cdp } = await startedPhone(name === 'reduce');
    try {
      const unflipped = await motionIcon(page);
      if (first[name]) assertSame(unflipped, first[name], `${name}: the switch the system's wish sets, in another page`);
      first[name] = unflipped;
      assertOther(first.reduce, first.full, 'the motion switch looks the same with and without the system asking');
      await tap(cdp, THREE.motion);
      const shown = await page.evaluate(() => window.ballgameFrames.frames);
      await waitForFrames(page, shown + 10);
      assertSame(await motionIcon(page), first[other], `${name}: the flipped switch`);
      await page.reload();  // a pause: the prefs are written
      await startCard(page);
      assert.equal(await storedCalm(page), calm, `${name}: the stored choice`);
      assertSame(await motionIcon(page), first[other], `${name}: the switch after a reload`);
    } finally {
      await context.close();
    }
  }
});

test('without navigator.vibrate there is no vibration switch: sound and motion stand centred, two in the row', async () => {
  const shown = {};
  for (const vibrates of [true, false]) {
    const { context, page } = await phone({ vibrates });
    try {
      await page.goto(pageUrl());
      await startCard(page);
      const [three, two] = await iconsAt(page, THREE, TWO);
      shown[vibrates] = { three, two };
    } finally {
      await context.close();
    }
  }
  const full = shown[true].three, left = shown[false];
  assertOther(full.sound, full.motion, 'sound and motion icons');
  assertOther(full.vibration, full.sound, 'vibration and sound icons');
  assertOther(full.vibration, full.motion, 'vibration and motion icons');
  assertSame(left.two.sound, full.sound, 'the sound switch of two');
  assertSame(left.two.motion, full.motion, 'the motion switch of two');
  for (const [where, icon] of Object.entries(left.three))
    assertOther(icon, full.vibration, `a vibration icon where the ${where} switch of three stands`);
});
