// The game's page in Debian's Chromium (headless, WebGL 2 through its software renderer): the
// page loads and draws the menu, a click or a touch on Play starts the run, a drag steers the
// character, and a won level's coins are there again after a reload. Prints the time from
// navigation to the first drawn frame and the page's total transfer size.
//   node --test page.test.mjs      (the page built in ../../build/web/page, or HL_WEB_PAGE)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { decodePng } from './png.mjs';
import { startServer } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const PAGE = process.env.HL_WEB_PAGE || join(here, '../../build/web/page');
const CHROMIUM = process.env.HL_CHROMIUM || '/usr/bin/chromium';
// A phone-shaped window; the canvas fills it.
const VIEW = { width: 405, height: 720 };
// The Play button's middle, as fractions of the canvas from the top-left, and its colour.
const PLAY = { x: 0.5, y: 1 - 260 / 1280 };
const PLAY_PINK = [250, 107, 158];
// The coin balance in the top-right corner.
const BALANCE = { left: 0.72, top: 0.02, right: 0.98, bottom: 0.08 };
const ROAD = [235, 222, 224];

let server, url, browser;

before(async () => {
  ({ server, url } = await startServer(PAGE));
  browser = await chromium.launch({ executablePath: CHROMIUM, headless: true });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh browser profile (empty storage) with the game's page open and its first frame drawn.
async function openGame({ context, query = '', touch = false, viewport = VIEW } = {}) {
  context ??= await browser.newContext({ viewport, hasTouch: touch, isMobile: touch });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(url + query);
  await page.waitForFunction(() => window.hlFirstFrameMs !== undefined, null, { timeout: 20000 });
  return { context, page, lines };
}

async function shot(page) {
  return decodePng(await page.screenshot());
}

function near(colour, expected, tolerance = 24) {
  return colour.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}

function pixel(image, at) {
  return image.at(at.x * (image.width - 1), at.y * (image.height - 1));
}

// Frames are drawn only while the page is shown; a few of them settle the scene.
async function frames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

async function waitForLine(lines, part, timeout = 10000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (lines.some((l) => l.includes(part))) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`no console line with "${part}"; got:\n${lines.join('\n')}`);
}

// The mean x, as a fraction of the width, of the character's skin in the band it rides in.
function characterX(image) {
  let sum = 0, count = 0;
  for (let y = Math.round(image.height * 0.34); y < image.height * 0.56; ++y)
    for (let x = 0; x < image.width; ++x) {
      const [r, g, b] = image.at(x, y);
      if (r >= 150 && r - g >= 20 && r - g <= 60 && g - b >= 15 && g - b <= 50) {
        sum += x;
        ++count;
      }
    }
  assert.ok(count > 50, `the character is not in view (${count} pixels)`);
  return sum / count / image.width;
}

function balanceRegion(image) {
  const values = [];
  for (let y = Math.round(BALANCE.top * image.height); y < BALANCE.bottom * image.height; ++y)
    for (let x = Math.round(BALANCE.left * image.width); x < BALANCE.right * image.width; ++x)
      values.push(...image.at(x, y));
  return values;
}

// How many pixels of two regions differ clearly (text against its background, not shading).
function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 3)
    if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]),
                 Math.abs(a[i + 2] - b[i + 2])) > 60) ++count;
  return count;
}

test('the page loads, draws the menu and stays within its budgets', async () => {
  const { context, page, lines } = await openGame();
  const firstFrameMs = await page.evaluate(() => window.hlFirstFrameMs);
  const bytes = await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'),
                     ...performance.getEntriesByType('resource')];
    return entries.reduce((sum, e) => sum + (e.transferSize || e.encodedBodySize || 0), 0);
  });
  console.log(`navigation to first frame: ${firstFrameMs.toFixed(0)} ms`);
  console.log(`total transfer size: ${(bytes / 1e6).toFixed(2)} MB`);
  assert.ok(firstFrameMs <= 3000, `first frame after ${firstFrameMs} ms`);
  assert.ok(bytes <= 8e6, `${bytes} bytes transferred`);

  await frames(page, 10);
  const image = await shot(page);
  assert.ok(near(pixel(image, PLAY), PLAY_PINK), `Play shows ${pixel(image, PLAY)}`);
  // The drawing buffer follows the canvas's size times the pixel ratio; the loading line is gone.
  const layout = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight,
            document.getElementById('loading').hidden];
  });
  assert.deepEqual(layout, [VIEW.width, VIEW.height, VIEW.width, VIEW.height, true]);
  assert.ok(!lines.some((l) => l.startsWith('page error')), lines.join('\n'));
  await context.close();
});

test('a landscape window letterboxes the game and a high pixel ratio sharpens it', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 },
                                             deviceScaleFactor: 2 });
  const { page } = await openGame({ context });
  await frames(page, 5);
  const layout = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return [Math.round(r.left), Math.round(r.width), Math.round(r.height), c.width, c.height];
  });
  assert.deepEqual(layout, [Math.round((1280 - 405) / 2), 405, 720, 810, 1440]);
  // A resize to portrait fills the window again.
  await page.setViewportSize({ width: 390, height: 844 });
  await frames(page, 5);
  const portrait = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.clientWidth, c.clientHeight, c.width, c.height];
  });
  assert.deepEqual(portrait, [390, 844, 780, 1688]);
  await context.close();
});

test('a click on Play starts the run and lets the sound start', async () => {
  const { context, page, lines } = await openGame();
  await frames(page, 5);
  const audioBefore = await page.evaluate(() => window.hlAudioContexts.map((c) => c.state));
  await page.mouse.click(PLAY.x * VIEW.width, PLAY.y * VIEW.height);
  await waitForLine(lines, 'analytics_service: LevelStart');
  let menuUp = true;
  for (let tries = 0; tries < 10 && menuUp; ++tries) {
    await frames(page, 10);
    menuUp = near(pixel(await shot(page), PLAY), PLAY_PINK);
  }
  assert.ok(!menuUp, 'the menu is still up');
  assert.ok(audioBefore.length > 0 && audioBefore.every((s) => s === 'suspended'), `${audioBefore}`);
  // Resuming is asynchronous: the contexts say so a moment after the click.
  const running = await page.waitForFunction(
      () => window.hlAudioContexts.every((c) => c.state === 'running'), null, { timeout: 10000 })
      .then(() => true, () => false);
  const audioAfter = await page.evaluate(() => window.hlAudioContexts.map((c) => c.state));
  assert.ok(running, `${audioAfter}`);
  await context.close();
});

test('a drag steers the character', async () => {
  const { context, page, lines } = await openGame();
  await frames(page, 5);
  await page.mouse.click(PLAY.x * VIEW.width, PLAY.y * VIEW.height);
  await waitForLine(lines, 'analytics_service: LevelStart');
  await frames(page, 10);
  const start = characterX(await shot(page));
  // The steering follows the finger's travel from where it touched down.
  const drag = async (from, to) => {
    for (let i = 0; i <= 5; ++i) {
      await page.mouse.move((from + ((to - from) * i) / 5) * VIEW.width, 0.7 * VIEW.height);
      if (i === 0) await page.mouse.down();
      await frames(page, 2);
    }
    await frames(page, 10);
    return characterX(await shot(page));
  };
  const right = await drag(0.5, 0.55);
  const left = await drag(0.55, 0.45);
  await page.mouse.up();
  const moves = `the character went from ${start.toFixed(3)} to ${right.toFixed(3)}, then ${left.toFixed(3)}`;
  assert.ok(right - start > 0.05, moves);
  assert.ok(right - left > 0.1, moves);
  await context.close();
});

test("losing the page's focus ends a drag", async () => {
  const { context, page, lines } = await openGame();
  await frames(page, 5);
  await page.mouse.click(PLAY.x * VIEW.width, PLAY.y * VIEW.height);
  await waitForLine(lines, 'analytics_service: LevelStart');
  await page.mouse.move(0.5 * VIEW.width, 0.7 * VIEW.height);
  await page.mouse.down();
  await frames(page, 3);
  // The window loses focus (another tab, another program) while the button is still down.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await frames(page, 3);
  const before = characterX(await shot(page));
  for (let i = 1; i <= 5; ++i) {
    await page.mouse.move((0.5 + 0.02 * i) * VIEW.width, 0.7 * VIEW.height);
    await frames(page, 2);
  }
  await frames(page, 10);
  const after = characterX(await shot(page));
  await page.mouse.up();
  assert.ok(Math.abs(after - before) < 0.02,
            `the character still followed the mouse: ${before.toFixed(3)} to ${after.toFixed(3)}`);
  await context.close();
});

test('damaged stored data gives a fresh start with a log line', async () => {
  const context = await browser.newContext({ viewport: VIEW });
  await context.addInitScript(() => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('hangerline.prefs', '{"format":"hangerline-prefs","version":1,"val');
    }
  });
  const { page, lines } = await openGame({ context });
  await waitForLine(lines, "Prefs: the browser's storage 'hangerline.prefs' is not JSON; kept it " +
                           "as 'hangerline.prefs.damaged-1' and started an empty store");
  await frames(page, 5);
  assert.ok(near(pixel(await shot(page), PLAY), PLAY_PINK), 'the menu is not drawn');
  const kept = await page.evaluate(() => localStorage.getItem('hangerline.prefs.damaged-1'));
  assert.equal(kept, '{"format":"hangerline-prefs","version":1,"val');
  await context.close();
});

test('a touch tap works as a click and the first finger steers', async () => {
  const { context, page, lines } = await openGame({ touch: true });
  await frames(page, 5);
  await page.touchscreen.tap(PLAY.x * VIEW.width, PLAY.y * VIEW.height);
  await waitForLine(lines, 'analytics_service: LevelStart');

  // Two fingers: only the first steers; the second is not the pointer.
  const cdp = await context.newCDPSession(page);
  const finger = (id, x) => ({ id, x: x * VIEW.width, y: 0.7 * VIEW.height });
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await frames(page, 10);
  await touch('touchStart', [finger(0, 0.5)]);
  await frames(page, 2);
  await touch('touchStart', [finger(0, 0.5), finger(1, 0.2)]);
  for (let i = 1; i <= 5; ++i) {
    await touch('touchMove', [finger(0, 0.5), finger(1, 0.2 - 0.03 * i)]);
    await frames(page, 2);
  }
  await frames(page, 10);
  const start = characterX(await shot(page));
  for (let i = 1; i <= 5; ++i) {
    await touch('touchMove', [finger(0, 0.5 + 0.01 * i), finger(1, 0.05)]);
    await frames(page, 2);
  }
  await frames(page, 10);
  const steered = characterX(await shot(page));
  await touch('touchEnd', []);
  assert.ok(Math.abs(start - 0.5) < 0.05, `the second finger steered: ${start.toFixed(3)}`);
  assert.ok(steered - start > 0.02, `the first finger did not steer: ${start.toFixed(3)} to ${steered.toFixed(3)}`);
  await context.close();
});

test("a won level's coins are still there after a reload", async () => {
  // A small window draws fast in the software renderer: the autopilot plays a 60th of a second
  // a frame, so the level takes as many frames as it has 60ths of a second.
  const viewport = { width: 180, height: 320 };
  // The same menu with 100 coins stored shows what the balance should look like.
  const reference = await openGame({ viewport });
  await reference.page.evaluate(() => localStorage.setItem('hangerline.prefs', JSON.stringify(
      { format: 'hangerline-prefs', version: 1, values: { VIRTUAL_CURRENCY: 100 } })));
  await reference.page.reload();
  await reference.page.waitForFunction(() => window.hlFirstFrameMs !== undefined);
  await frames(reference.page, 10);
  const hundred = balanceRegion(await shot(reference.page));
  await reference.context.close();

  // The autopilot plays the first level through the page's pointer and collects its coins.
  const { context, page, lines } = await openGame({ query: '?autoplay=1', viewport });
  const zero = balanceRegion(await shot(page));
  await waitForLine(lines, 'publisher_sdk: level_completed 0', 120000);
  await page.waitForFunction(
      () => (JSON.parse(localStorage.getItem('hangerline.prefs') || '{}').values || {})
                .VIRTUAL_CURRENCY === 100, null, { timeout: 20000 });

  await page.goto(url);
  await page.waitForFunction(() => window.hlFirstFrameMs !== undefined);
  await frames(page, 10);
  const reloaded = balanceRegion(await shot(page));
  const apart = differingPixels(zero, hundred), off = differingPixels(reloaded, hundred);
  console.log(`balance: 0 and 100 coins differ in ${apart} pixels, the reloaded one in ${off}`);
  assert.ok(apart > 20, `0 and 100 coins differ in only ${apart} pixels`);
  assert.ok(off < apart / 5, `after the reload ${off} pixels differ from 100 coins (0: ${apart})`);
  await context.close();
});
