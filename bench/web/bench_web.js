// The web build's figures in Debian's chromium, headless, with SwiftShader: what a first visit
// transfers (gzip, as a static host serves it), navigation to the home scene's first frame (cold and
// warm), processor use of an idle map and of a hidden tab, and the frame times of a busy board.
//   node bench_web.js --site DIR --bench DIR [--runs N]
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const opts = { runs: '3' };
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const site = path.resolve(opts.site);
const runs = Number(opts.runs);
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain' };

// Gzip as a static host would; counts what it sends.
let sent = 0;
const gz = new Map();
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    const file = rel.startsWith('bench/') ? path.join(path.resolve(opts.bench), path.basename(rel)) : path.join(site, path.normalize(rel));
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
    if (!gz.has(file)) gz.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 6 }));
    const body = gz.get(file);
    sent += body.length;
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Content-Encoding': 'gzip',
      'Content-Length': body.length, 'Cache-Control': 'max-age=3600' });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const median = (a) => { const s = [...a].sort((x, y) => x - y); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glintfall-bench-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new', args,
    userDataDir: profile, protocolTimeout: 900000 });
  return { browser, profile };
}

// Milliseconds from the start of the navigation to the first frame the game presented.
async function firstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => { const s = window.Module && Module.glintfallStatus && Module.glintfallStatus(); return s && s.presents > 0; },
    { polling: 'raf', timeout: 120000 });
  return page.evaluate(() => performance.now());
}

// Processor time of every process of the browser (all of its tree), in ticks.
function browserTicks(rootPid) {
  const children = new Map();
  for (const p of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync('/proc/' + p + '/stat', 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(f[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push({ pid: Number(p), ticks: Number(f[11]) + Number(f[12]) });
    } catch (e) { /* gone */ }
  }
  let total = 0;
  const walk = (pid) => (children.get(pid) || []).forEach((c) => { total += c.ticks; walk(c.pid); });
  walk(rootPid);
  return total;
}
async function cpuShare(browser, page, seconds) {
  const hz = 100;
  const client = await page.target().createCDPSession();
  await client.send('Performance.enable');
  const task = async () => (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await task(), b0 = browserTicks(browser.process().pid), w0 = Date.now();
  await sleep(seconds * 1000);
  const t1 = await task(), b1 = browserTicks(browser.process().pid), w1 = Date.now();
  const wall = (w1 - w0) / 1000;
  return { page: (t1 - t0) / wall * 100, browser: (b1 - b0) / hz / wall * 100 };
}

const pct = (a, p) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(p / 100 * s.length))]; };

(async () => {
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const out = {};

  // 1. What a first visit loads, each file once, compressed.
  let bytes = 0, raw = 0;
  for (const f of fs.readdirSync(site, { recursive: true })) {
    const file = path.join(site, f);
    if (!fs.statSync(file).isFile()) continue;
    raw += fs.statSync(file).size;
    bytes += zlib.gzipSync(fs.readFileSync(file), { level: 6 }).length;
  }
  out.transferMB = bytes / 1e6;
  console.log('bench-web: first visit, every file of the site gzipped: ' + out.transferMB.toFixed(2) + ' MB (' + (raw / 1e6).toFixed(2) + ' MB unpacked)');

  // 2. Navigation to the first frame of the home scene: a fresh profile (cold), then the same again (warm).
  const cold = [], warm = [], firstSent = [];
  for (let i = 0; i < runs; ++i) {
    const { browser, profile } = await launch();
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    sent = 0;
    cold.push(await firstFrame(page, base + '/'));
    await sleep(3000);  // the service worker settles and keeps the files
    firstSent.push(sent);
    const again = await browser.newPage();
    await again.setViewport(PHONE);
    await page.close();
    warm.push(await firstFrame(again, base + '/'));
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log('bench-web: bytes sent on a first visit (service worker included): ' + (median(firstSent) / 1e6).toFixed(2) + ' MB');
  console.log('bench-web: navigation to the first home frame, cold: ' + median(cold).toFixed(0) + ' ms, warm: ' + median(warm).toFixed(0) +
              ' ms (medians of ' + runs + ')');

  // 3. An idle map in a still tab, then the same tab hidden.
  {
    const { browser, profile } = await launch();
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await firstFrame(page, base + '/?args=' + encodeURIComponent('--scene LevelScene'));
    // The daily reward or a greeting may open on arrival: let it, then stand still.
    await sleep(8000);
    const shown = await cpuShare(browser, page, 10);
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(2000);
    const hidden = await cpuShare(browser, page, 10);
    console.log('bench-web: idle map, CPU % of a core: page main thread ' + shown.page.toFixed(1) + ', whole browser ' + shown.browser.toFixed(1));
    console.log('bench-web: hidden tab, CPU % of a core: page main thread ' + hidden.page.toFixed(1) + ', whole browser ' + hidden.browser.toFixed(1));
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // 4. A busy board: bench/desktop/busy_board.txt (150 moves of chains on level 67) at 390x844.
  {
    const { browser, profile } = await launch();
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const args = '--level 67 --seed 7 --fixed-dt 16.667 --seconds 900 --stats /tmp/stats.json';
    await page.evaluateOnNewDocument(() => {
      window.__frames = [];
      let last = 0;
      const tick = (t) => { if (last) window.__frames.push(t - last); last = t; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await page.goto(base + '/?script=/bench/busy_board.txt&args=' + encodeURIComponent(args));
    await page.waitForFunction(() => window.Module && Module.glintfallExitCode !== undefined, { timeout: 900000, polling: 500 });
    const code = await page.evaluate(() => Module.glintfallExitCode);
    const stats = JSON.parse(await page.evaluate(() => new TextDecoder().decode(FS.readFile('/tmp/stats.json'))));
    const frames = await page.evaluate(() => window.__frames);
    const busy = frames.slice(60);
    console.log('bench-web: busy board (exit ' + code + '): ' + stats.frames + ' game frames, wall ms median ' + stats.medianFrameWallMs.toFixed(2) +
                ', p99 ' + stats.p99FrameWallMs.toFixed(2) + ', max ' + stats.maxFrameWallMs.toFixed(2) +
                '; browser frame interval p50 ' + pct(busy, 50).toFixed(2) + ', p99 ' + pct(busy, 99).toFixed(2) + ' ms over ' + busy.length + ' frames');
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
