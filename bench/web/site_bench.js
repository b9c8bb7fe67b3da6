// Figures of the site in headless Chromium: its size and that of the page as one file and of the
// SCORM package beside it, the time from navigation to the title screen (online, from disk, the
// one file from disk and from the service worker's cache), opening a link to a moment
// and a step back, the main thread's work while the program waits, one full frame, and
// Lighthouse's scores with its mobile defaults against a
// server that compresses. They report and never fail. Usage: node site_bench.js SITE [LOADS];
// with --against OTHER (another build of the site, an older one) the loading of both instead,
// side by side: node site_bench.js SITE [LOADS] --against OTHER
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const zlib = require('node:zlib');
const {launch, serve, keyWait, press, open} = require('../../tests/web/browser.js');

const options = process.argv.slice(2);
const against = options.indexOf('--against');
const other = against >= 0 ? path.resolve(options.splice(against, 2)[1]) : null;
const site = path.resolve(options[0] || 'build-web/site');
const loads = Number(options[1] || 20);
const idleMs = 10000;
// Beside the site its folder holds the page as one file and the SCORM package.
const singleFile = path.join(path.dirname(site), 'tobul.html');
const packageName = 'tobul-scorm12.zip';

const Median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const Range = (values) =>
    `median ${Median(values).toFixed(2)} (${Math.min(...values).toFixed(2)} ` +
    `to ${Math.max(...values).toFixed(2)})`;

function Sizes() {
  let raw = 0, gzip = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    console.log(`  ${name.padEnd(22)} ${String(bytes.length).padStart(8)} bytes, gzip ${packed}`);
    raw += bytes.length;
    gzip += packed;
  }
  console.log(`site: ${(raw / 1024).toFixed(1)} KB, gzip ${
      (gzip / 1024).toFixed(1)} KB (goal: under 100 KB gzip)`);
  for (const [name, goal] of [['tobul.html', ' (goal: under 110 KB gzip)'], [packageName, '']]) {
    const file = path.join(path.dirname(site), name);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    console.log(`${name}: ${bytes.length} bytes (${(bytes.length / 1024).toFixed(1)} KB), gzip ${
        packed} (${(packed / 1024).toFixed(1)} KB)${goal}`);
  }
}

// Navigation to the title drawn (the page's first present, and the first contentful paint),
// and the full frames of the title (the first of a fresh instance) and of the first panel, over
// fresh loads. The page's clock counts in steps of 0.1 ms.
async function Loads(browser, url) {
  const drawn = [], painted = [],
        frames = {title: {render: [], put: []}, panel: {render: [], put: []}};
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await open(page, url);
    const title = await page.evaluate(
        () => ({
          drawn: tobul.firstFrameAt,
          frame: tobul.fullFrame,
          paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
        }));
    await press(page, 'x');
    const panel = await page.evaluate(() => tobul.fullFrame);
    drawn.push(title.drawn);
    if (title.paint !== undefined) painted.push(title.paint);
    for (const [which, frame] of [['title', title.frame], ['panel', panel]]) {
      frames[which].render.push(frame.renderMs);
      frames[which].put.push(frame.putMs);
    }
    await page.close();
  }
  return {drawn, painted, frames};
}

// Opening a link to a moment: navigation to its screen drawn, the keys replayed before; and
// Tilbage at the end of the longest entry (ADD, nine steps), which replays the whole journal
// but its last key: from the click to the screen drawn and to the prompt.
const hentAfterStep3 = 'xU<space><space><space>';
const addToItsEnd = 'xs<down><down><esc>u' + '<space>'.repeat(9);

async function Moments(browser, url) {
  const opened = {[hentAfterStep3]: [], [addToItsEnd]: []}, back = {drawn: [], prompt: []};
  for (let i = 0; i < loads; ++i)
    for (const keys of Object.keys(opened)) {
      const page = await browser.newPage();
      await open(page, `${url}?${new URLSearchParams({keys})}`);
      opened[keys].push(await page.evaluate(() => tobul.shownAt));
      if (keys === addToItsEnd) {
        await page.evaluate(() => document.getElementById('back-button').click());
        await keyWait(page);
        const times = await page.evaluate(() => ({
                                            drawn: tobul.shownAt - tobul.startedAt,
                                            prompt: tobul.keyWaitAt - tobul.startedAt
                                          }));
        back.drawn.push(times.drawn);
        back.prompt.push(times.prompt);
      }
      await page.close();
    }
  return {opened, back};
}

// Navigation to the title drawn with the network off, every file from the worker's cache, after
// one visit that installed the worker.
async function CachedLoads(browser, url) {
  const context = await browser.createBrowserContext();
  const visit = await context.newPage();
  await open(visit, url);
  await visit.waitForFunction(
      () => tobul.worker && tobul.worker.active && tobul.worker.active.state === 'activated');
  await visit.close();
  const drawn = [];
  for (let i = 0; i < loads; ++i) {
    const page = await context.newPage();
    await page.setOfflineMode(true);
    await open(page, url);
    drawn.push(await page.evaluate(() => tobul.firstFrameAt));
    await page.close();
  }
  await context.close();
  return drawn;
}

// Lighthouse's categories and first contentful paint, its mobile defaults (a simulated slow
// network and CPU), with the audits that fell short. Lighthouse reads robots.txt through the
// page, which the page's security policy forbids (connect-src), so that its SEO audit of the
// file fails on every page with such a policy; bypassPolicy lets Lighthouse's page past it.
async function Lighthouse(browser, url, bypassPolicy) {
  // From the browser test's modules, as puppeteer-core is.
  let from;
  try {
    from = require.resolve('lighthouse', {paths: [path.join(__dirname, '../../tests/web')]});
  } catch {
    return console.log('Lighthouse: not installed (npm ci in tests/web installs it)');
  }
  const {default: lighthouse} = await import(pathToFileURL(from));
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setBypassCSP(bypassPolicy);
  const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
  const {lhr} =
      await lighthouse(url, {output: 'json', logLevel: 'error', onlyCategories: categories},
                       undefined, page);
  await context.close();
  const scores =
      categories.map((name) => `${name} ${Math.round(lhr.categories[name].score * 100)}`);
  const short = [];
  for (const name of categories.slice(1))
    for (const ref of lhr.categories[name].auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1)
        short.push(`${name}: ${ref.id}`);
    }
  const metric = (id) => (lhr.audits[id].numericValue / 1000).toFixed(2);
  const blocking = lhr.audits['total-blocking-time'].numericValue.toFixed(0);
  const how = bypassPolicy ? 'its page past the security policy' : 'the security policy enforced';
  console.log(`Lighthouse ${lhr.lighthouseVersion}, mobile defaults, ${how}: ${scores.join(', ')}`);
  console.log(`  first contentful paint ${metric('first-contentful-paint')} s, ` +
              `largest contentful paint ${metric('largest-contentful-paint')} s, ` +
              `total blocking time ${blocking} ms`);
  if (short.length) console.log(`  short of full marks: ${short.join(', ')}`);
}

// The main thread's busy time over the idle stretch, from the DevTools protocol's metrics.
async function Idle(browser, url, keys) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await open(page, url);
  for (const key of keys) await press(page, key);
  const Busy = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    const value = (name) => metrics.find((m) => m.name === name).value * 1000;
    return {task: value('TaskDuration'), script: value('ScriptDuration')};
  };
  const before = await Busy();
  await new Promise((resolve) => setTimeout(resolve, idleMs));
  const after = await Busy();
  await page.close();
  return {task: after.task - before.task, script: after.script - before.script};
}

// Both sites' loading side by side, from 127.0.0.1, from disk and over a slow network (a
// server that compresses, behind 150 ms of latency and 1.6 Mbit/s, at most 10 rounds): rounds
// of one first visit to each, in turns that alternate which goes first, so that the machine's
// moods fall on both. Navigation to tobul.js requested, to the first contentful paint (in the
// browser's steps of 4 ms, so its mean too) and to the title drawn.
const slowNetwork = {download: 1.6e6 / 8, upload: 0.75e6 / 8, latency: 150};
const Mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

async function SideBySide(browser) {
  const servers = [await serve(site), await serve(other)];
  const compressing = [await serve(site, {compress: true}), await serve(other, {compress: true})];
  for (const where of ['http', 'file', 'slow']) {
    const figures = [site, other].map(() => ({requested: [], painted: [], drawn: []}));
    for (let round = 0; round < (where === 'slow' ? Math.min(loads, 10) : loads); ++round)
      for (const which of round % 2 ? [1, 0] : [0, 1]) {
        // A context of its own: a first visit, with no worker that keeps the files.
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const root = which ? other : site;
        if (where === 'slow') await page.emulateNetworkConditions(slowNetwork);
        // The title drawn is all either needs to have done; an older build may have no other
        // signal.
        await page.goto(where === 'http' ? servers[which].url :
                        where === 'slow' ? compressing[which].url :
                                           'file://' + path.join(root, 'index.html'));
        await page.waitForFunction(() => window.tobul && tobul.firstFrameAt > 0);
        const times = await page.evaluate(() => {
          const Start = (entry) => (entry ? entry.startTime : null);
          return {
            requested: Start(performance.getEntriesByType('resource')
                                 .find((e) => /\/tobul\.js$/.test(e.name))),
            painted: Start(performance.getEntriesByName('first-contentful-paint')[0]),
            drawn: tobul.firstFrameAt
          };
        });
        for (const [name, time] of Object.entries(times))
          if (time !== null) figures[which][name].push(time);
        await context.close();
      }
    for (const [what, name] of [['tobul.js requested', 'requested'],
                                ['the first contentful paint', 'painted'],
                                ['the title drawn', 'drawn']]) {
      const [mine, theirs] = figures.map((f) => f[name]);
      if (!mine.length || !theirs.length) continue;
      console.log(`${where}: navigation to ${what}: this site ${Range(mine)} ms, mean ` +
                  `${Mean(mine).toFixed(1)}; the other ${Range(theirs)} ms, mean ` +
                  `${Mean(theirs).toFixed(1)}; ratio of the medians ${
                      (Median(mine) / Median(theirs)).toFixed(2)}`);
    }
  }
  for (const {server} of servers.concat(compressing)) server.close();
}

(async () => {
  Sizes();
  const browser = await launch();
  if (other) {
    console.log(`Chromium ${await browser.version()}, ${loads} rounds, this site ${site}, ` +
                `the other ${other}`);
    await SideBySide(browser);
    return await browser.close();
  }
  const {server, url} = await serve(site);
  console.log(`Chromium ${await browser.version()}, ${loads} loads each`);
  const places = [['http', url], ['file', 'file://' + path.join(site, 'index.html')]];
  if (fs.existsSync(singleFile)) places.push(['tobul.html', 'file://' + singleFile]);
  for (const [where, address] of places) {
    const figures = await Loads(browser, address);
    console.log(
        `${where}: navigation to the title drawn: ${Range(figures.drawn)} ms (goal: under 150 ms)`);
    if (figures.painted.length)
      console.log(
          `${where}: navigation to the first contentful paint: ${Range(figures.painted)} ms`);
    for (const [which, frame] of Object.entries(figures.frames))
      console.log(
          `${where}: one full frame (${which}): rendered ${Range(frame.render)} ms, ` +
          `put into the canvas ${Range(frame.put)} ms`);
  }
  const moments = await Moments(browser, url);
  for (const [keys, times] of Object.entries(moments.opened))
    console.log(`http: navigation to a ?keys= link's moment drawn, ${keys}: ${Range(times)} ms`);
  console.log(`Tilbage at the end of ADD (${addToItsEnd}): the click to the screen drawn ` +
              `${Range(moments.back.drawn)} ms, to the prompt ${Range(moments.back.prompt)} ms`);
  const cached = await CachedLoads(browser, url);
  console.log(`worker's cache, offline: navigation to the title drawn: ${Range(cached)} ms`);
  for (const [what, keys] of [['at the menu', ['x']], ['at the title, the cursor blinking', []]]) {
    const busy = await Idle(browser, url, keys);
    console.log(
        `idle ${idleMs / 1000} s ${what}: main thread busy ${busy.task.toFixed(2)} ms, ` +
        `scripts ${busy.script.toFixed(2)} ms${keys.length ? ' (goal: under 50 ms)' : ''}`);
  }
  const compressing = await serve(site, {compress: true});
  for (const bypassPolicy of [false, true])
    await Lighthouse(browser, compressing.url, bypassPolicy);
  compressing.server.close();
  await browser.close();
  server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
