// Figures of the site in headless Chromium: its size, the time from navigation to the title
// screen, the main thread's work while the program waits, and one full frame. They report and
// never fail. Usage: node site_bench.js SITE [LOADS]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {launch, serve, press, open} = require('../../tests/web/browser.js');

const site = path.resolve(process.argv[2] || 'build-web/site');
const loads = Number(process.argv[3] || 20);
const idleMs = 10000;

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
    console.log(`  ${name.padEnd(14)} ${String(bytes.length).padStart(8)} bytes, gzip ${packed}`);
    raw += bytes.length;
    gzip += packed;
  }
  console.log(`site: ${(raw / 1024).toFixed(1)} KB, gzip ${
      (gzip / 1024).toFixed(1)} KB (goal: under 300 KB gzip)`);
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

(async () => {
  Sizes();
  const browser = await launch();
  const {server, url} = await serve(site);
  console.log(`Chromium ${await browser.version()}, ${loads} loads each`);
  for (const [where, address] of [
           ['http', url], ['file', 'file://' + path.join(site, 'index.html')]]) {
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
  for (const [what, keys] of [['at the menu', ['x']], ['at the title, the cursor blinking', []]]) {
    const busy = await Idle(browser, url, keys);
    console.log(
        `idle ${idleMs / 1000} s ${what}: main thread busy ${busy.task.toFixed(2)} ms, ` +
        `scripts ${busy.script.toFixed(2)} ms${keys.length ? ' (goal: under 50 ms)' : ''}`);
  }
  await browser.close();
  server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
