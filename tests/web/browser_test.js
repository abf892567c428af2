// Plays the web build in Debian's chromium, headless, through the DevTools protocol (puppeteer-core):
// the first frame against the headless desktop's, the autopilot scripts inside the page, a real
// touch on the board, progress across a reload, a hidden tab, and a console without errors.
//   node browser_test.js --site DIR --scripts DIR --desktop GAME --out DIR [--only NAME,...]
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const opts = {};
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['site', 'scripts', 'desktop', 'out']) {
  if (!opts[need]) { console.error('browser test: --' + need + ' is missing'); process.exit(2); }
}
for (const dir of ['site', 'scripts', 'out']) opts[dir] = path.resolve(opts[dir]);
fs.mkdirSync(opts.out, { recursive: true });
const here = __dirname;
// The scripts the page plays, as the desktop test runs them.
const PLAYED = ['map_first_order', 'forge_first_visit', 'roulette_spins', 'daily_reward_calendar', 'settings_home'];
const BASE_ARGS = '--fixed-dt 16 --seed 1 --clock 2026-06-01T12:00:00';
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
// Waits are on conditions; these bound them generously for a loaded machine.
const FIRST_FRAME_MS = 120000;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain',
  '.data': 'application/octet-stream' };

// The site, and the scripts under /autopilot/ (the desktop's, then this folder's own).
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file;
    if (url.pathname.startsWith('/autopilot/')) {
      const name = path.basename(url.pathname);
      file = [path.join(opts.scripts, name), path.join(here, name)].find((f) => fs.existsSync(f));
    } else {
      const rel = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
      file = path.join(opts.site, path.normalize(rel));
      if (!file.startsWith(opts.site + path.sep)) file = null;
    }
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const consoleErrors = [];
// `expected`: errors this page is meant to log (a check that provokes a fault).
function watch(page, label, expected) {
  page.on('console', (m) => {
    if (m.type() === 'error' && !(expected && expected.test(m.text()))) consoleErrors.push(label + ': ' + m.text());
    if (process.env.GLINTFALL_BROWSER_VERBOSE) console.log('  [' + label + '] ' + m.type() + ': ' + m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(label + ': ' + (e.stack || e)));
}

async function phone(context, label, viewport = PHONE, expected = null) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  watch(page, label, expected);
  return page;
}

function status(page) { return page.evaluate(() => (window.Module && Module.glintfallStatus ? Module.glintfallStatus() : null)); }
function tree(page) { return page.evaluate(() => Module.glintfallTree()); }

async function waitFor(page, what, fn, arg, timeout) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 200 }, arg);
  } catch (e) {
    throw new Error(what + ' did not happen within ' + timeout / 1000 + ' s (status ' + JSON.stringify(await status(page).catch(() => null)) + ')');
  }
}

const firstFrame = (page) => waitFor(page, 'the first frame', () => {
  const s = window.Module && Module.glintfallStatus && Module.glintfallStatus();
  return s && s.presents > 0;
}, null, FIRST_FRAME_MS);

function scriptArgs(name) {
  const text = fs.readFileSync([path.join(opts.scripts, name + '.txt'), path.join(here, name + '.txt')].find(fs.existsSync), 'utf8');
  const extra = (text.match(/^# args: (.*)$/m) || [])[1] || '';
  const timeout = Number((text.match(/^# timeout: (\d+)$/m) || [])[1] || 120);
  return { args: BASE_ARGS + ' ' + extra, timeout };
}
function scriptUrl(base, name) {
  const { args } = scriptArgs(name);
  return base + '/?script=/autopilot/' + name + '.txt&args=' + encodeURIComponent(args);
}

// Runs one autopilot script in the page; its exit code must be 0. The game's own failure message
// goes to the console, which the test prints.
async function play(page, base, name) {
  const lines = [];
  const keep = (m) => lines.push(m.text());
  page.on('console', keep);
  await page.goto(scriptUrl(base, name));
  const { timeout } = scriptArgs(name);
  // Game time runs at about the browser's frame rate: the desktop's limit, doubled for a loaded machine.
  await waitFor(page, 'the end of ' + name, () => window.Module && Module.glintfallExitCode !== undefined, null, timeout * 2000 + FIRST_FRAME_MS);
  page.off('console', keep);
  const code = await page.evaluate(() => Module.glintfallExitCode);
  if (code !== 0) throw new Error(name + ' ended with exit code ' + code + ':\n  ' + lines.slice(-15).join('\n  '));
}

// Where the 720x1280 logical screen sits in the page, letterboxed as on the desktop.
async function screenRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const scale = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + (r.width - 720 * scale) / 2, y: r.top + (r.height - 1280 * scale) / 2, scale };
  });
}

async function touchTap(page, client, logical) {
  const s = await screenRect(page);
  const point = { x: s.x + logical.x * s.scale, y: s.y + logical.y * s.scale };
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await new Promise((r) => setTimeout(r, 80));
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

function find(node, test, where = '') {
  const at = where + '/' + (node.name || '');
  if (test(node, at)) return { node, path: at };
  for (const child of node.children || []) {
    const hit = find(child, test, at);
    if (hit) return hit;
  }
  return null;
}
function findAll(root, test) {
  const out = [];
  const walk = (node) => { if (test(node)) out.push(node); (node.children || []).forEach(walk); };
  (root.roots || []).forEach(walk);
  return out;
}
function findPath(root, suffix) {
  for (const r of root.roots || []) {
    const hit = find(r, (n, at) => at.endsWith(suffix) && n.activeInHierarchy);
    if (hit) return hit.node;
  }
  return null;
}
const centre = (rect) => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });

// Mean difference per channel (0..255) between the page's picture of the game and the desktop's
// frame, both brought to the page's size; and the share of pixels off by more than a font's edge.
async function compare(browser, pagePng, desktopPng, rect) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (a, b, rect) => {
    const load = (src) => new Promise((ok, fail) => { const i = new Image(); i.onload = () => ok(i); i.onerror = fail; i.src = src; });
    const [shot, desk] = await Promise.all([load(a), load(b)]);
    const w = Math.round(720 * rect.scale), h = Math.round(1280 * rect.scale);
    const draw = (img, sx, sy, sw, sh) => {
      const c = document.createElement('canvas'); c.width = w; c.height = h;
      const g = c.getContext('2d'); g.imageSmoothingQuality = 'high';
      g.drawImage(img, sx, sy, sw, sh, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const p = draw(shot, rect.x, rect.y, w, h);
    const d = draw(desk, 0, 0, desk.width, desk.height);
    let sum = 0, far = 0;
    for (let i = 0; i < p.length; i += 4) {
      const diff = Math.abs(p[i] - d[i]) + Math.abs(p[i + 1] - d[i + 1]) + Math.abs(p[i + 2] - d[i + 2]);
      sum += diff;
      if (diff > 3 * 64) far++;
    }
    return { mean: sum / (p.length / 4) / 3, far: far / (p.length / 4) };
  }, 'data:image/png;base64,' + pagePng.toString('base64'), 'data:image/png;base64,' + desktopPng.toString('base64'), rect);
  await page.close();
  return result;
}

const checks = {
  // The home scene's first frames in the page look like the headless desktop's.
  async firstFrame(browser, base) {
    const context = await browser.createBrowserContext();
    // At a phone's pixel ratio: the game must fill the canvas's device pixels, not a corner of them.
    const page = await phone(context, 'home', { ...PHONE, deviceScaleFactor: 2 });
    const frames = 150;
    await page.goto(base + '/?args=' + encodeURIComponent(BASE_ARGS + ' --scene HomeScene'));
    await firstFrame(page);
    await waitFor(page, frames + ' frames', (n) => Module.glintfallStatus().frames >= n, frames, 60000);
    const shot = await page.screenshot();
    fs.writeFileSync(path.join(opts.out, 'home-web.png'), shot);
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'glintfall-web-'));
    const deskFile = path.join(opts.out, 'home-desktop.png');
    execFileSync(opts.desktop, ['--headless', ...BASE_ARGS.split(' '), '--scene', 'HomeScene', '--data-dir', data,
      '--frames', String(frames), '--screenshot', deskFile], { env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' }, stdio: 'ignore' });
    fs.rmSync(data, { recursive: true, force: true });
    const rect = await screenRect(page);
    const diff = await compare(browser, shot, fs.readFileSync(deskFile), { x: rect.x * 2, y: rect.y * 2, scale: rect.scale * 2 });
    console.log('browser test: home frame against the desktop: mean difference ' + diff.mean.toFixed(2) +
                ', pixels far off ' + (diff.far * 100).toFixed(2) + ' %');
    if (diff.mean > 8 || diff.far > 0.03) throw new Error('the page\'s home frame differs from the desktop\'s (see ' + opts.out + ')');
    await context.close();
  },

  // A new player's first order, then the page is left at once: a new visit finds the win and its coins.
  async firstOrderAndReload(browser, base) {
    const context = await browser.createBrowserContext();
    const page = await phone(context, 'first order');
    await play(page, base, 'map_first_order');
    await play(page, base, 'after_reload');
    await context.close();
  },

  async otherScripts(browser, base) {
    const rest = PLAYED.filter((n) => n !== 'map_first_order');
    // A few at a time: each page runs at the browser's frame rate, not flat out as the desktop does.
    for (let i = 0; i < rest.length; i += 2) {
      await Promise.all(rest.slice(i, i + 2).map(async (name) => {
        const context = await browser.createBrowserContext();
        await play(await phone(context, name), base, name);
        await context.close();
      }));
    }
  },

  // A browser that refuses storage gets the read-only folder's notice, and the game plays on.
  async storageRefused(browser, base) {
    const context = await browser.createBrowserContext();
    const page = await phone(context, 'no storage', PHONE, /[Pp]reference|saved|store|log file/);
    await page.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', { get: () => undefined }); });
    await play(page, base, 'storage_refused');
    await context.close();
  },

  // Chromium finds the page installable, and once its service worker holds the files a second visit
  // starts with no network at all.
  async offlineAndInstallable(browser, base) {
    // The browser's own profile (fresh for this run): an incognito context is never installable.
    const context = browser.defaultBrowserContext();
    const page = await phone(context, 'offline');
    await page.goto(base + '/');
    await firstFrame(page);
    await waitFor(page, 'the service worker', () => navigator.serviceWorker.ready.then(() => true), null, 60000);
    const client = await page.target().createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) throw new Error('not installable: ' + JSON.stringify(installabilityErrors));
    // Everything the page loads is in the worker's cache before the network goes.
    await waitFor(page, 'the files in the cache', async () => {
      const keys = await caches.keys();
      if (!keys.length) return false;
      const cache = await caches.open(keys[0]);
      return (await cache.keys()).length >= 5;
    }, null, 60000);
    await page.setOfflineMode(true);
    const again = await phone(context, 'offline visit');
    await again.setOfflineMode(true);
    await page.close();
    await again.goto(base + '/');
    await firstFrame(again);
    await again.close();
  },

  // Real touch events on the board take a move; a hidden tab pauses the game and a shown one resumes it.
  async touchAndHiddenTab(browser, base) {
    const context = await browser.createBrowserContext();
    const page = await phone(context, 'touch', { ...PHONE, deviceScaleFactor: 2 });
    await page.goto(base + '/?args=' + encodeURIComponent('--seed 1 --clock 2026-06-01T12:00:00 --level 1'));
    await firstFrame(page);
    const client = await page.target().createCDPSession();
    const moves = () => tree(page).then((t) => { const v = findPath(t, '/TopBar/Limit/Value'); return v && v.text; });
    await waitFor(page, 'the board', () => Module.glintfallStatus().scene === 'GameScene', null, 60000);
    // The first level's guide opens after a moment; a touch on its skip button puts it away.
    let before = null;
    for (let i = 0; i < 200 && !before; ++i) {
      const t = await tree(page);
      const skip = findPath(t, '/StoryPopup/SkipTutorialButton');
      if (skip && skip.rect) {
        await new Promise((r) => setTimeout(r, 800));
        await touchTap(page, client, centre(skip.rect));
        await new Promise((r) => setTimeout(r, 1500));
        const again = findPath(await tree(page), '/StoryPopup/SkipTutorialButton');
        if (!again) before = await moves();
      } else {
        await new Promise((r) => setTimeout(r, 200));
      }
    }
    if (!before) throw new Error('the first level\'s guide did not open and close');
    // Two touching blocks of one kind: a group.
    const blocks = findAll(await tree(page), (n) => /^Block\d+$/.test(n.name || '') && n.activeInHierarchy && n.rect);
    let target = null;
    for (const a of blocks) {
      for (const b of blocks) {
        if (a !== b && a.name === b.name && Math.abs(a.rect[1] - b.rect[1]) < 2 && Math.abs(b.rect[0] - a.rect[0] - a.rect[2]) < a.rect[2] * 0.2) target = a;
      }
    }
    if (!target) throw new Error('no group found on the board');
    await touchTap(page, client, centre(target.rect));
    let after = before;
    for (let i = 0; i < 50 && after === before; ++i) {
      await new Promise((r) => setTimeout(r, 200));
      after = await moves();
    }
    if (Number(after) !== Number(before) - 1) throw new Error('a touch on a group did not take a move: ' + before + ' -> ' + after);

    // Another tab in front hides this one.
    const other = await context.newPage();
    await other.bringToFront();
    await waitFor(page, 'the hidden tab', () => document.visibilityState === 'hidden' && Module.glintfallStatus().paused, null, 20000);
    const frozen = (await status(page)).frames;
    await new Promise((r) => setTimeout(r, 1500));
    if ((await status(page)).frames !== frozen) throw new Error('a hidden tab kept playing');
    await page.bringToFront();
    await waitFor(page, 'the tab shown again', (n) => !Module.glintfallStatus().paused && Module.glintfallStatus().frames > n, frozen, 20000);

    // Turned to landscape: the canvas follows the viewport.
    await page.setViewport({ ...PHONE, width: 844, height: 390, deviceScaleFactor: 2 });
    await waitFor(page, 'the canvas to follow the rotation', () => document.getElementById('canvas').width === 844, null, 20000);
    await context.close();
  },
};

(async () => {
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glintfall-chromium-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new', args,
    userDataDir: profile, protocolTimeout: 600000 });
  // The check that needs the browser's own (not incognito) profile goes first, before other contexts
  // have come and gone.
  const order = ['offlineAndInstallable', ...Object.keys(checks).filter((k) => k !== 'offlineAndInstallable')];
  const only = opts.only ? opts.only.split(',') : order;
  let failed = 0;
  for (const name of only) {
    const t0 = Date.now();
    try {
      await checks[name](browser, base);
      console.log('browser test: ' + name + ' passed (' + ((Date.now() - t0) / 1000).toFixed(1) + ' s)');
    } catch (e) {
      failed++;
      console.log('browser test: ' + name + ' FAILED: ' + (e.stack || e));
    }
  }
  if (consoleErrors.length) {
    failed++;
    console.log('browser test: errors in the console:\n  ' + consoleErrors.join('\n  '));
  }
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
