// The page as one file (tobul.html) from disk and served under another name, against
// tobul-window's screenshots, on a phone by taps; and the SCORM 1.2 package in a course
// platform's place: a host page with scorm-again's API that launches the package's SCO in a
// frame, as a student runs entries in predict mode, leaves and comes back.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {launch, serve, keyWait, press, watchedPage, tap, keyButton, compareCanvas} =
    require('./browser.js');

const built = path.resolve(process.env.TOBUL_COURSE || path.join(__dirname, '../../build-web'));
const singleFile = path.join(built, 'tobul.html');
const packageZip = path.join(built, 'tobul-scorm12.zip');
const windowBinary = process.env.TOBUL_WINDOW || 'tobul-window';
const cmake = process.env.TOBUL_CMAKE || 'cmake';
// A name such as a course platform or a mail program gives a file it keeps.
const renamed = 'TOBUL kursus (2).html';

let browser, work, server, httpUrl;

before(async () => {
  assert.ok(fs.existsSync(singleFile), `no ${singleFile}: make web builds it`);
  browser = await launch();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'tobul-course-'));
  fs.mkdirSync(path.join(work, 'files'));
  fs.copyFileSync(singleFile, path.join(work, 'files', renamed));
  ({server, url: httpUrl} = await serve(path.join(work, 'files')));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (work) fs.rmSync(work, {recursive: true, force: true});
});

// tobul-window's screenshot for the keys, in base64.
function Screenshot(keys, options = []) {
  const name = Buffer.from(options.join(' ') + '|' + keys).toString('hex');
  const file = path.join(work, `${name}.png`);
  if (!fs.existsSync(file))
    execFileSync(windowBinary, [...options, '--screenshot', file, '--keys', keys]);
  return fs.readFileSync(file).toString('base64');
}
async function ExpectScreen(page, keys, what, options = []) {
  assert.deepEqual(await compareCanvas(page, Screenshot(keys, options)),
                   {differing: 0, first: null}, `${what} (keys "${keys}")`);
}
function ExpectNothingFetched(page, address) {
  assert.deepEqual(page.problems, []);
  assert.deepEqual(page.requests.filter((url) => !url.startsWith('data:')), [address]);
}

const hentAfterStep3 = 'xU<space><space><space>';

test('tobul.html under another name, from disk and served: as tobul-window, nothing fetched',
     async () => {
       assert.ok(zlib.gzipSync(fs.readFileSync(singleFile), {level: 9}).length < 110 * 1024,
                 'under 110 KB gzipped');
       const fileUrl = 'file://' + path.join(work, 'files', encodeURIComponent(renamed));
       for (const base of [fileUrl, httpUrl + encodeURIComponent(renamed)]) {
         const page = await watchedPage(browser);
         const address = `${base}?keys=${encodeURIComponent(hentAfterStep3)}`;
         await page.goto(address);
         await keyWait(page);
         await ExpectScreen(page, hentAfterStep3, `a link's moment from ${base}`);
         await press(page, 'Space');
         const keys = hentAfterStep3 + '<space>';
         await ExpectScreen(page, keys, 'the run goes on live');
         assert.equal(await page.$eval('#spoken', (e) => e.textContent),
                      'Andet: tælleimpuls til P. Forklaring: P er sat til at pege på næste ordre.',
                      'the step heard');
         assert.ok((await page.evaluate(() => tobul.linkAddress())).startsWith(base + '?'),
                   'Link names the file as it is called');
         // Another language is a fresh instance of the program inside the file.
         await page.click('#lang-button');
         await keyWait(page);
         await ExpectScreen(page, keys.replace('U', 'E'), 'in English', ['--lang', 'en']);
         await page.click('#help-button');
         assert.equal(await page.$eval('#help', (e) => e.hidden), false, 'the help opens');
         ExpectNothingFetched(page, address);
         // The policy lets nothing be fetched, and allows no script or style but the page's
         // own: a new one is refused.
         const served = await page.evaluate(async () => ({
           manifest: document.querySelectorAll('link[rel="manifest"]').length,
           workers: location.protocol === 'http:' ?
               (await navigator.serviceWorker.getRegistrations()).length : 0,
           fetched: await fetch(location.href).then(() => 'fetched', () => 'refused'),
         }));
         assert.deepEqual(served, {manifest: 0, workers: 0, fetched: 'refused'});
         const refused = await page.evaluate(() => new Promise((resolve) => {
           const violations = [];
           document.addEventListener('securitypolicyviolation',
                                     (e) => violations.push(e.violatedDirective));
           const script = document.createElement('script');
           script.textContent = 'window.injected = true;';
           document.body.appendChild(script);
           const style = document.createElement('style');
           style.textContent = 'body { color: red; }';
           document.head.appendChild(style);
           setTimeout(() => resolve({injected: !!window.injected, violations}), 100);
         }));
         assert.equal(refused.injected, false);
         assert.deepEqual(refused.violations.map((d) => d.replace(/-elem$/, '')).sort(),
                          ['script-src', 'style-src']);
         await page.close();
       }
     });

test('tobul.html on a phone upright: a HENT run by taps, as tobul-window shows it', async () => {
  const context = await browser.createBrowserContext();
  const page = await watchedPage(context);
  await page.setViewport({width: 390, height: 844, hasTouch: true, isMobile: true});
  const address = 'file://' + path.join(work, 'files', encodeURIComponent(renamed));
  await page.goto(address);
  await keyWait(page);
  assert.equal(await page.evaluate(() => !document.getElementById('keys').hidden), true,
               'the keys shown on a touch screen');
  await tap(page, '#screen');
  let keys = '<space>';
  for (const key of ['u', 'space', 'space', 'space', 'space', 'space', 'space', 'space', 'esc']) {
    await tap(page, keyButton(key));
    keys += key.length > 1 ? `<${key}>` : key;
    await ExpectScreen(page, keys, 'after each tap');
  }
  ExpectNothingFetched(page, address);
  await context.close();
});
