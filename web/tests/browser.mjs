// The browser build played in Debian's chromium, headless, driven by puppeteer-core: the site of
// build/web/site served by a plain static server on 127.0.0.1, touch events as a phone sends them.
//   node browser.mjs SITE [--only NAME] [--shots DIR]
// Prints one line per test and the figures (time to the first frame, frame times) as JSON at the end.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const argv = process.argv.slice(2);
const site = argv[0];
const only = argv.includes('--only') ? argv[argv.indexOf('--only') + 1] : null;
const shots = argv.includes('--shots') ? argv[argv.indexOf('--shots') + 1] : null;
if (shots) fs.mkdirSync(shots, { recursive: true });

// The browser: on PATH (or CHROMIUM), with a fresh profile; no sandbox only when run as root.
function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set CHROMIUM)');
}

async function launch(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium(), args, headless: true, userDataDir: profile,
                            protocolTimeout: 120000 });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page at a phone's shape (CSS pixels and density), with its console kept.
async function open(browser, url, shape = { width: 360, height: 640, scale: 2 }, before = null) {
  const page = await browser.newPage();
  if (before) await before(page);
  await page.setViewport({ width: shape.width, height: shape.height, deviceScaleFactor: shape.scale,
                           isMobile: true, hasTouch: true });
  page.lines = [];
  page.errors = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    // Chromium's note that a touch's default could not be stopped (nothing on the page scrolls: the
    // game and the page take no touch action) is no error of the game's.
    if (m.type() === 'error' && !m.text().startsWith('Ignored attempt to cancel a touchstart'))
      page.errors.push(m.text() + ' ' + JSON.stringify(m.location()));
  });
  page.on('pageerror', (e) => page.errors.push('page error: ' + e.message));
  page.asked = [];
  page.on('request', (r) => page.asked.push(r.url()));
  page.on('requestfailed', (r) => page.errors.push('request failed: ' + r.url()));
  await page.goto(url);
  return page;
}

async function where(page, node = '') {
  return page.evaluate((n) => {
    if (!window.Module || !Module.calledRun) return null;
    return JSON.parse(Module.ccall('lip_web_where', 'string', ['string'], [n]));
  }, node);
}
async function dump(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('lip_web_dump', 'string', [], [])));
}

async function waitFor(what, check, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > until) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}
const waitScene = (page, name, seconds = 20) =>
  waitFor(`scene "${name}"`, async () => (await where(page))?.scene === name, seconds);
const waitShown = (page, node, seconds = 10) =>
  waitFor(`"${node}" shown`, async () => (await where(page, node))?.node?.shown, seconds);

// Game screen pixels (origin bottom-left) to the page's CSS pixels.
async function toPage(page, gx, gy) {
  const m = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, w: r.width, h: r.height, cw: c.width, ch: c.height };
  });
  const w = await where(page);
  const [sw, sh] = w.screen;
  const ax = Math.floor((m.cw - sw) / 2), ay = Math.floor((m.ch - sh) / 2);
  return { x: m.left + (ax + gx) * (m.w / m.cw), y: m.top + (ay + sh - gy) * (m.h / m.ch) };
}
async function nodeCentre(page, node) {
  const w = await where(page, node);
  if (!w.node) throw new Error(`no node "${node}" in "${w.scene}"`);
  const [x, y, rw, rh] = w.node.rect;
  return toPage(page, x + rw / 2, y + rh / 2);
}
async function tapNode(page, node) {
  const p = await nodeCentre(page, node);
  await page.touchscreen.tap(p.x, p.y);
}
// Frames pass (the game reads a tap in the frame after it).
const frames = (page, n = 3) => page.evaluate((k) => new Promise((done) => {
  const step = () => (k-- <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// Whatever pops up on its own (the rate-us dialog, a house ad) is closed, as a player would.
async function closePopUps(page) {
  for (let i = 0; i < 40; ++i) {
    const rate = await where(page, 'Dialogs/RateUs/Close');
    if (rate?.node?.shown) { await tapNode(page, 'Dialogs/RateUs/Close'); await frames(page, 10); continue; }
    const loading = await where(page, 'AdsDefination/AdLoading');
    const close = await where(page, 'House Ad/Content/Close');
    const ad = await where(page, 'House Ad');
    if (close?.node?.shown) { await tapNode(page, 'House Ad/Content/Close'); await frames(page, 10); continue; }
    if (loading?.node?.shown || ad?.node?.shown) { await sleep(250); continue; }
    return;
  }
}

// The pixels of a part of the page, as RGBA bytes, read back in the page from its screenshot.
async function pixels(page, clip) {
  const png = await page.screenshot({ clip, encoding: 'base64' });
  return page.evaluate(async (b64) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const bmp = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bmp.width, bmp.height);
    const g = c.getContext('2d');
    g.drawImage(bmp, 0, 0);
    return Array.from(g.getImageData(0, 0, bmp.width, bmp.height).data);
  }, png);
}

async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name + '.png') });
}

// The main selection after the intro, pop-ups closed.
async function toMainSelection(page) {
  await waitScene(page, '03 ScreenSelection', 30);
  await frames(page, 30);
  await closePopUps(page);
}

// From the main selection through the galaxy grid into its first level, by taps.
async function intoLevel(page) {
  await tapNode(page, 'Canvas/Categories/Galaxy');
  await waitScene(page, '04 ScreenSelection 1');
  const hint = await waitFor('the grid\'s pointing hand', async () => (await where(page)).hint);
  const p = await toPage(page, hint[0], hint[1]);
  await page.touchscreen.tap(p.x, p.y);
  await waitScene(page, '05 MatchingPlay');
  await frames(page, 20);
  await closePopUps(page);
  await waitShown(page, 'Level/BrushHolder/Brush/Rest');
}

// The pointing hand watched until it has pressed, moved and let go once (it shrinks a little while
// it presses), then the same gesture made with one finger, as a player who follows the hand.
async function watchHand(page, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let size = 0, watched = [], gesture = null;
  while (!gesture) {
    if (Date.now() > until) throw new Error('the pointing hand made no gesture');
    const hand = (await where(page)).hint;
    const seen = size > 0;
    if (hand) size = Math.max(size, hand[2]);
    if (hand && seen && hand[2] < size * 0.97) watched.push(hand);
    else if (watched.length >= 2) gesture = watched;
    else watched = [];
    await frames(page, 1);
  }
  return gesture;
}
async function makeGesture(page, gesture) {
  const points = [];
  for (const [x, y] of gesture) points.push(await toPage(page, x, y));
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  for (const p of points.slice(1)) {
    await frames(page, 1);
    await page.touchscreen.touchMove(p.x, p.y);
  }
  await frames(page, 1);
  await page.touchscreen.touchEnd();
  await frames(page, 10);
}

async function followHand(page) {
  const gesture = await watchHand(page);
  await makeGesture(page, gesture);
  return gesture;
}

// A stroke painted as the hand shows it.
const paintStroke = (page) => followHand(page);

// A level played to its end as the hand shows it (the same gesture for every step, as a player
// who learnt it), the photo frame closed and the coins collected: back on the grid.
async function playLevel(page) {
  const gesture = await followHand(page);
  for (let step = 0; step < 8; ++step) {
    if ((await where(page, 'Level/Screens/PhotoFrame')).node?.shown) break;
    await sleep(1200);
    await closePopUps(page);
    if ((await where(page, 'Level/Screens/PhotoFrame')).node?.shown) break;
    if ((await where(page, 'Level/BrushHolder/Brush')).node?.shown) await makeGesture(page, gesture);
  }
  await waitShown(page, 'Level/Screens/PhotoFrame', 15);
  // The photo frame closed, then the coins collected, whatever ad comes between (at its own pace
  // on a slow machine), until the grid is back.
  await waitFor('the grid after the level', async () => {
    if ((await where(page)).scene === '04 ScreenSelection 1') return true;
    await closePopUps(page);
    // The frame's cross while the photo shows, then the coin dialog's button.
    const photo = (await where(page, 'Level/Screens/PhotoFrame')).node?.shown;
    const button = photo ? 'Level/Screens/SharePanel/cross' : 'Level/Screens/CoinDialog/Collect';
    if ((await where(page, button)).node?.shown) {
      await sleep(600);
      // The scene may have gone on meanwhile (the button pressed itself out of the way).
      await tapNode(page, button).catch(() => {});
      await sleep(600);
    }
    return false;
  }, 60);
  await sleep(1000);
  await closePopUps(page);
}

async function lipsClip(page) {
  const lips = (await where(page, 'Level/Lips/Layer 1')).node.rect;
  const a = await toPage(page, lips[0], lips[1] + lips[3]);
  const b = await toPage(page, lips[0] + lips[2], lips[1]);
  return { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
}

function changedShare(before, after) {
  let changed = 0;
  for (let i = 0; i < before.length; i += 4) {
    const d = Math.abs(before[i] - after[i]) + Math.abs(before[i + 1] - after[i + 1]) + Math.abs(before[i + 2] - after[i + 2]);
    if (d > 48) ++changed;
  }
  return changed / (before.length / 4);
}

// Frame times over a few seconds, from the page's own animation frames.
async function frameTimes(page, seconds = 3) {
  return page.evaluate((s) => new Promise((done) => {
    const times = [];
    let last = performance.now();
    const until = last + s * 1000;
    const step = (now) => {
      times.push(now - last);
      last = now;
      if (now < until) requestAnimationFrame(step);
      else {
        times.sort((a, b) => a - b);
        done({ frames: times.length, medianMs: +times[times.length >> 1].toFixed(1),
               p95Ms: +times[Math.floor(times.length * 0.95)].toFixed(1) });
      }
    };
    requestAnimationFrame(step);
  }), seconds);
}

const figures = {};
const tests = [];
const test = (name, fn) => tests.push({ name, fn });

// The site's files a page asked for, by name.
function requested(page) {
  return [...new Set(page.asked.map((u) => new URL(u).pathname.replace(/^\//, '') || 'index.html'))];
}
const gzipSize = (name) => zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;

test('loads with no error in the console and shows the main selection after at most 10 MB', async ({ browser, url }) => {
  const t0 = Date.now();
  const page = await open(browser, url);
  await waitFor('the first frame', async () => (await where(page))?.scene, 30);
  figures.firstFrameSeconds = +((Date.now() - t0) / 1000).toFixed(2);
  // What the first screen took: the files asked for before it showed, gzip-compressed as a host sends
  // them, but the packages the page starts fetching for later once the game runs.
  const later = /^(levels-[^/]*|play|music|minigames)\.(js|data)$/;
  const first = requested(page).filter((n) => fs.existsSync(path.join(site, n)) && !later.test(n));
  if (!first.includes('content.data') || !first.includes('lipstudio.wasm')) throw new Error('odd first files: ' + first);
  await toMainSelection(page);
  figures.mainSelectionSeconds = +((Date.now() - t0) / 1000).toFixed(2);
  figures.firstScreenFiles = first;
  figures.firstScreenGzipBytes = first.reduce((sum, n) => sum + gzipSize(n), 0);
  if (figures.firstScreenGzipBytes > 10e6) throw new Error(`the first screen took ${figures.firstScreenGzipBytes} bytes`);
  const missing = page.lines.filter((l) => /not found|cannot be opened|refused/.test(l));
  if (missing.length) throw new Error('the first screen misses content:\n  ' + missing.join('\n  '));
  figures.mainSelectionFrames = await frameTimes(page);
  await shot(page, 'main-selection');
  if (page.errors.length) throw new Error('console errors:\n  ' + page.errors.join('\n  '));
  await page.close();
});

test('taps go from the intro through a grid into a level, and a touch stroke paints the lips', async ({ browser, url }) => {
  const page = await open(browser, url);
  await toMainSelection(page);
  await intoLevel(page);
  await shot(page, 'level-start');
  const clip = await lipsClip(page);
  const before = await pixels(page, clip);
  await paintStroke(page);
  const after = await pixels(page, clip);
  await shot(page, 'level-painted');
  const share = changedShare(before, after);
  if (share < 0.05) throw new Error(`the stroke changed only ${(share * 100).toFixed(1)} % of the lips`);
  figures.levelFrames = await frameTimes(page);
  if (page.errors.length) throw new Error('console errors:\n  ' + page.errors.join('\n  '));
  await page.close();
});

test('a level completes, and a reload keeps the progress, the coins and every stored value', async ({ browser, url }) => {
  const page = await open(browser, url);
  await toMainSelection(page);
  await intoLevel(page);
  await playLevel(page);
  await shot(page, 'level-done-grid');
  await frames(page, 10);
  const kept = (await dump(page)).prefs;
  if (kept['galaxy/galaxy'] !== 2) throw new Error('the level did not open the next one: ' + JSON.stringify(kept));
  if (!(kept.totalCoin > 0)) throw new Error('the level paid no coins: ' + JSON.stringify(kept));
  await page.reload();
  await waitFor('the first frame', async () => (await where(page))?.scene, 30);
  const back = (await dump(page)).prefs;
  for (const [k, v] of Object.entries(kept)) {
    if (JSON.stringify(back[k]) !== JSON.stringify(v))
      throw new Error(`after the reload ${k} is ${JSON.stringify(back[k])}, was ${JSON.stringify(v)}`);
  }
  await page.close();
});

test('a browser killed right after a store write keeps the value', async ({ browser, url, profile }) => {
  const page = await open(browser, url);
  await toMainSelection(page);
  await page.evaluate(() => Module.ccall('lip_web_store_int', null, ['string', 'number'], ['webTestKilled', 4711]));
  // The frame that wrote it copies it to the browser's storage; the browser is then killed outright.
  await frames(page, 2);
  await sleep(300);
  browser.process().kill('SIGKILL');
  await new Promise((r) => browser.process().once('exit', r));
  const again = await launch(profile);
  try {
    const back = await open(again, url);
    await waitFor('the first frame', async () => (await where(back))?.scene, 30);
    const prefs = (await dump(back)).prefs;
    if (prefs.webTestKilled !== 4711) throw new Error('after the kill webTestKilled is ' + JSON.stringify(prefs.webTestKilled));
  } finally {
    await again.close();
  }
});

test('the back gesture is the back key: from a mini-game back to the main selection', async ({ browser, url }) => {
  const page = await open(browser, url);
  await toMainSelection(page);
  await tapNode(page, 'Canvas/Extras');
  await waitShown(page, 'Dialogs/MiniGames/Practice');
  await frames(page, 20);
  await tapNode(page, 'Dialogs/MiniGames/Practice');
  await waitScene(page, '09 Practice');
  await frames(page, 30);
  await page.goBack();
  await waitScene(page, '03 ScreenSelection', 10);
  if (!page.url().startsWith(url)) throw new Error('the page left the game: ' + page.url());
  await page.close();
});

test('a reload in the middle of a write leaves a whole store', async ({ browser, url }) => {
  const page = await open(browser, url);
  await toMainSelection(page);
  for (const delay of [0, 2, 5, 10, 20, 40]) {
    // A value written through the game's store, then the page reloaded at once or a moment later.
    await page.evaluate(() => Module.ccall('lip_web_store_int', null, ['string', 'number'], ['webTestMark', Date.now() % 100000]));
    if (delay) await sleep(delay);
    await page.reload();
    await waitFor('the first frame', async () => (await where(page))?.scene, 30);
    const log = page.lines.join('\n');
    if (/damaged|set aside|not the game's store/i.test(log)) throw new Error('the store was damaged by a reload:\n' + log);
    const prefs = (await dump(page)).prefs;
    if (!Object.keys(prefs).length) throw new Error('the store came back empty after a reload ' + delay + ' ms after a write');
    page.lines = [];
  }
  await page.close();
});

// Each shape a new player of its own (each test has a fresh browser profile).
for (const [w, h] of [[720, 1280], [1080, 2400], [1536, 2048]]) {
  test(`the ${w}x${h} screen shows every control of the main selection and the level`, async ({ browser, url }) => {
    const scale = w >= 1536 ? 2 : 3;
    const page = await open(browser, url, { width: Math.round(w / scale), height: Math.round(h / scale), scale });
    await toMainSelection(page);
    const screen = (await where(page)).screen;
    if (Math.abs(screen[0] / screen[1] - w / h) > 0.01) throw new Error(`the game's shape is ${screen}, the screen's ${w}x${h}`);
    const inside = async (node) => {
      const r = (await where(page, node)).node;
      if (!r || !r.shown) throw new Error(`"${node}" is not shown`);
      const [x, y, rw, rh] = r.rect;
      if (x < -1 || y < -1 || x + rw > screen[0] + 1 || y + rh > screen[1] + 1)
        throw new Error(`"${node}" reaches outside the screen (${r.rect} on ${screen})`);
    };
    for (const n of ['Canvas/Categories/Galaxy', 'Canvas/Categories/Sweet']) await inside(n);
    await shot(page, `main-${w}x${h}`);
    await intoLevel(page);
    for (const n of ['Level/Canvas/TopBar/Home', 'Level/Canvas/TopBar/Skip', 'Level/BrushHolder/Brush/Rest', 'Level/Lips/Layer 1'])
      await inside(n);
    await shot(page, `level-${w}x${h}`);
    if (page.errors.length) throw new Error('console errors:\n  ' + page.errors.join('\n  '));
    await page.close();
  });
}

// The other screens at each shape, from the main selection each time (a reload brings it back):
// free style, a mini-game, the daily calendar, the gallery.
for (const [w, h] of [[720, 1280], [1080, 2400], [1536, 2048]]) {
  test(`free style, a mini-game, the daily calendar and the gallery open at ${w}x${h}`, async ({ browser, url }) => {
    const scale = w >= 1536 ? 2 : 3;
    const page = await open(browser, url, { width: Math.round(w / scale), height: Math.round(h / scale), scale });
    const visits = [
      ['free-style', ['Canvas/Carousel/Free'], '06 FreeHand'],
      ['doodle', ['Canvas/Extras', 'Dialogs/MiniGames/Doodle'], '08 Doodle'],
      ['daily', ['Canvas/BottomBar/Gift'], null],
      ['gallery', ['Canvas/Gallery'], '12 Gallery'],
    ];
    for (const [name, taps, scene] of visits) {
      await toMainSelection(page);
      for (const node of taps) {
        await waitShown(page, node);
        await frames(page, 10);
        await tapNode(page, node);
      }
      if (scene) await waitScene(page, scene);
      await sleep(1500);
      await shot(page, `${name}-${w}x${h}`);
      await page.reload();
    }
    if (page.errors.length) throw new Error('console errors:\n  ' + page.errors.join('\n  '));
    await page.close();
  });
}

test('free style\'s photo reaches the share fallback, a download of the PNG', async ({ browser, url }) => {
  // Downloads are counted as the page makes them (headless chromium has no share sheet for files).
  const countDownloads = (page) => page.evaluateOnNewDocument(() => {
    window.lipDownloads = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (this.download) {
        fetch(this.href).then((r) => r.arrayBuffer()).then((b) => {
          const head = Array.from(new Uint8Array(b.slice(0, 8)));
          window.lipDownloads.push({ name: this.download, size: b.byteLength, head });
        });
        return;
      }
      return click.call(this);
    };
  });
  const shared = await open(browser, url, undefined, countDownloads);
  await toMainSelection(shared);
  await tapNode(shared, 'Canvas/Carousel/Free');
  await waitScene(shared, '06 FreeHand');
  await sleep(3000);
  await closePopUps(shared);
  await tapNode(shared, 'Canvas/Top/Camera');
  await waitShown(shared, 'Canvas/Bottom/SharePanel/Share');
  await shot(shared, 'free-style-photo');
  await tapNode(shared, 'Canvas/Bottom/SharePanel/Share');
  const got = await waitFor('the download', () => shared.evaluate(() => window.lipDownloads && window.lipDownloads[0]), 15);
  const png = [137, 80, 78, 71, 13, 10, 26, 10];
  if (got.name !== 'Lip Studio.png' || got.size < 1000 || JSON.stringify(got.head) !== JSON.stringify(png))
    throw new Error('the download is not the photo: ' + JSON.stringify(got));
  if (shared.errors.length) throw new Error('console errors:\n  ' + shared.errors.join('\n  '));
  await shared.close();
});

test('starts offline after the first visit, from the service worker\'s copy', async ({ browser, url }) => {
  const page = await open(browser, url);
  await toMainSelection(page);
  // The copy is complete once the service worker is active and controls the page.
  await waitFor('the offline copy', () => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated');
  }), 60);
  await page.setOfflineMode(true);
  page.errors = [];
  await page.reload();
  await toMainSelection(page);
  await intoLevel(page);
  await page.setOfflineMode(false);
  const failedFetches = page.errors.filter((e) => /request failed|Failed to load/.test(e));
  if (failedFetches.length) throw new Error('offline, these failed:\n  ' + failedFetches.join('\n  '));
  await page.close();
});

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
let failed = 0;
for (const t of tests) {
  if (only && !t.name.includes(only)) continue;
  // Each test in a browser of its own with a fresh profile: a new player.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lipstudio-web-'));
  const browser = await launch(profile);
  const t0 = Date.now();
  try {
    await t.fn({ browser, url, profile });
    console.log(`PASS ${t.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${t.name}: ${e.message}`);
  } finally {
    if (browser.connected) await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
server.close();
console.log('figures ' + JSON.stringify(figures));
process.exit(failed ? 1 : 0);
