// Screenshots of the web build at a phone's size, in English and in Russian (the browser's language
// decides, as on a first start): home, the map, a board, the forge and a popup.
//   node take_screens.js --site DIR --out DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const opts = {};
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const site = path.resolve(opts.site);
fs.mkdirSync(opts.out, { recursive: true });
const ARGS = '--fixed-dt 16 --seed 1 --clock 2026-06-01T12:00:00';
const HOME = 'wait 0.5\nclick Canvas/GDPCPopup/AcceptButton\nwait 0.8\n';
// Each shot: options, the way there, and the moment: the script dumps its tree when the picture is ready.
const SHOTS = {
  popup: ['--scene HomeScene', 'wait 2\n'],
  home: ['--scene HomeScene', HOME + 'wait 1.5\n'],
  map: ['--scene HomeScene', HOME + 'click Canvas/PlayButton\nwait-scene LevelScene\nwait 1\ndismiss-popup DailyRewardPopup\nwait 1.5\n'],
  board: ['--level 1', 'wait-scene GameScene\nwait 3.5\nclick Canvas/StoryPopup/SkipTutorialButton\nwait 1.5\n'],
  forge: ['--scene HomeScene', HOME + 'click Canvas/ForgeButton\nwait-scene ForgeScene\nwait 0.6\nclick Canvas/StoryPopup/OkButton\nwait 1.5\n'],
};
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.txt': 'text/plain' };

function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const shot = url.pathname.match(/^\/shot\/(\w+)\.txt$/);
    if (shot && SHOTS[shot[1]]) {
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      res.end(SHOTS[shot[1]][1] + 'dump-tree /tmp/ready.json\nwait 600\n');
      return;
    }
    const file = path.join(site, path.normalize(decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html'));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

(async () => {
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glintfall-screens-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new', args, userDataDir: profile });
  for (const lang of ['en', 'ru']) {
    for (const [name, [extra]] of Object.entries(SHOTS)) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
      const langs = lang === 'ru' ? ['ru-RU', 'ru'] : ['en-GB', 'en'];
      await page.evaluateOnNewDocument((l) => {
        Object.defineProperty(navigator, 'languages', { get: () => l });
        Object.defineProperty(navigator, 'language', { get: () => l[0] });
      }, langs);
      await page.goto(base + '/?script=/shot/' + name + '.txt&args=' + encodeURIComponent(ARGS + ' ' + extra));
      await page.waitForFunction(() => window.Module && Module.FS && Module.FS.analyzePath('/tmp/ready.json').exists,
        { timeout: 180000, polling: 100 });
      const file = path.join(opts.out, name + '-' + lang + '.png');
      await page.screenshot({ path: file });
      console.log('screens: ' + file);
      await context.close();
    }
  }
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
})().catch((e) => { console.error(e); process.exit(1); });
