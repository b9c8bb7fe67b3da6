// What the browser tests and the site's benchmark share: Debian's Chromium started headless, a
// static server on 127.0.0.1, the site suites' set-up, the page's own signals to wait for, and
// the pages and taps the tests make.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const chromium = process.env.TOBUL_CHROMIUM || '/usr/bin/chromium';

// The site a suite tests (TOBUL_SITE, else the build's) with a browser and a server of it,
// started before the file's first test and closed after its last: {site, fileUrl, browser, url},
// the last two set once the suite has begun, when started(suite) is called with them.
function siteSuite(started) {
  const {before, after} = require('node:test');
  const site =
      path.resolve(process.env.TOBUL_SITE || path.join(__dirname, '../../build-web/site'));
  const suite = {site, fileUrl: 'file://' + path.join(site, 'index.html'), browser: null,
                 url: null};
  let server = null;
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'index.html')),
              `no site in ${site}: make web builds it`);
    suite.browser = await launch();
    ({server, url: suite.url} = await serve(site));
    started(suite);
  });
  after(async () => {
    if (suite.browser) await suite.browser.close();
    if (server) server.close();
  });
  return suite;
}

// A fresh profile each time, nothing that reaches out to the network, and no sandbox only
// where Chromium refuses one (as root, as CI runs).
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tobul-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--mute-audio', `--user-data-dir=${profile}`
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const compressed = new Set(['.html', '.js', '.webmanifest']);

// Serves the folder's files and nothing outside it; resolves to {server, url}. With compress,
// text goes gzipped to a client that takes it, as a hosting service sends it.
function serve(root, {compress = false} = {}) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400);
      return response.end();
    }
    const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403);
      return response.end();
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        return response.end();
      }
      const type = contentTypes[path.extname(file)] || 'application/octet-stream';
      const headers = {'Content-Type': type};
      if (compress && compressed.has(path.extname(file)) &&
          /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        data = zlib.gzipSync(data);
        headers['Content-Encoding'] = 'gzip';
        headers['Vary'] = 'Accept-Encoding';
      }
      response.writeHead(200, headers);
      response.end(data);
    });
  });
  return new Promise(
      (resolve) => server.listen(
          0, '127.0.0.1',
          () => resolve({server, url: `http://127.0.0.1:${server.address().port}/`})));
}

// A new page in the browser or context that records what goes wrong in it and every request it
// makes.
async function watchedPage(context) {
  const page = await context.newPage();
  page.problems = [];
  page.requests = [];
  page.on('pageerror', (error) => page.problems.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning')
      page.problems.push('console: ' + message.text());
  });
  page.on('requestfailed', (request) => page.problems.push('failed: ' + request.url()));
  page.on('request', (request) => page.requests.push(request.url()));
  return page;
}

// Until the program waits for a key with none queued, more often than `after` times.
function keyWait(page, after = 0) {
  return page.waitForFunction((n) => tobul.waiting === 'key' && tobul.keyWaits > n, {}, after);
}

// Presses a key (a puppeteer key name) and waits until the program has taken it and waits
// for the next.
async function press(page, key) {
  const before = await page.evaluate(() => tobul.keyWaits);
  await page.keyboard.press(key);
  await keyWait(page, before);
}

// Opens the site and waits until the title screen is drawn and the program waits for a key.
async function open(page, url) {
  await page.goto(url);
  await keyWait(page);
}

// Run in the page before its scripts (evaluateOnNewDocument): counts the timers, animation
// frames and intervals that the page's own scripts ask for, in window.timers.
function countTimers() {
  const own = () => /\/(page|tobul)\.js/.test(new Error().stack);
  const pending = new Set();
  window.timers = {pending, frames: 0, intervals: 0};
  const setTimeoutOf = window.setTimeout, clearTimeoutOf = window.clearTimeout;
  window.setTimeout = function(callback, ms, ...rest) {
    if (!own()) return setTimeoutOf(callback, ms, ...rest);
    const id = setTimeoutOf(() => {
      pending.delete(id);
      callback(...rest);
    }, ms);
    pending.add(id);
    return id;
  };
  window.clearTimeout = (id) => {
    pending.delete(id);
    clearTimeoutOf(id);
  };
  const frameOf = window.requestAnimationFrame, intervalOf = window.setInterval;
  window.requestAnimationFrame = function(callback) {
    if (own()) ++window.timers.frames;
    return frameOf(callback);
  };
  window.setInterval = function(...args) {
    if (own()) ++window.timers.intervals;
    return intervalOf(...args);
  };
}

// Taps the element and waits until the program has taken the key it sends.
async function tap(page, selector) {
  const before = await page.evaluate(() => tobul.keyWaits);
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await keyWait(page, before);
}
const keyButton = (key) => `#keys button[data-key="${key}"]`;

// Differing pixels between the canvas and a PNG, counted in the page. While the cursor shows
// (as the screenshot draws it) the comparison waits for the blink's on phase and reads the
// canvas in the same task; skipCursor leaves the cursor's cell out. page may be a frame.
function compareCanvas(page, pngBase64, skipCursor = false) {
  return page.evaluate(async (base64, skipCursor) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(
        new Blob([bytes], {type: 'image/png'}),
        {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    scratch.drawImage(bitmap, 0, 0);
    const expected = scratch.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const cursor = tobul.cursor;
    if (tobul.running && cursor && !(cursor.shape & 0x2000) && !tobul.cursorDrawn && !skipCursor)
      await new Promise((resolve) => document.addEventListener('tobul-cursor', function on(e) {
        if (!e.detail) return;
        document.removeEventListener('tobul-cursor', on);
        resolve();
      }));
    const canvas = document.getElementById('screen');
    if (canvas.width !== bitmap.width || canvas.height !== bitmap.height)
      return {
        size: `${canvas.width}x${canvas.height}, screenshot ${bitmap.width}x${bitmap.height}`
      };
    const actual = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const cellWidth = canvas.width / 80, cellHeight = canvas.height / 25;
    let differing = 0, first = null;
    for (let y = 0; y < canvas.height; ++y)
      for (let x = 0; x < canvas.width; ++x) {
        if (skipCursor && Math.floor(x / cellWidth) === cursor.column - 1 &&
            Math.floor(y / cellHeight) === cursor.row - 1)
          continue;
        const i = (y * canvas.width + x) * 4;
        if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] ||
            actual[i + 2] !== expected[i + 2]) {
          ++differing;
          if (!first)
            first = {x, y, canvas: [...actual.slice(i, i + 3)], png: [...expected.slice(i, i + 3)]};
        }
      }
    return {differing, first};
  }, pngBase64, skipCursor);
}

module.exports = {
  siteSuite,
  launch,
  serve,
  watchedPage,
  keyWait,
  press,
  open,
  countTimers,
  tap,
  keyButton,
  compareCanvas
};
