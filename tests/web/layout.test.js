// The page's layout in headless Chromium: pinching over the screen and the keys, short, narrow
// and zoomed pages with every key and button reachable, the hint to turn the device, the keys
// hidden by the address inside another page, the screen's focus ring, the cursor held still for
// reduced motion, and the program fetched at once.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {siteSuite, keyWait, open, watchedPage, countTimers, tap, keyButton} =
    require('./browser.js');

let browser, httpUrl;
const {fileUrl} = siteSuite((suite) => ({browser, url: httpUrl} = suite));

// A page of its own context (a touch screen is the context's) at this size: a phone's with
// touch, else a computer's, at its device scale (a browser zoomed to 300 % has 3).
async function Device({width, height, scale = 1, touch = false}) {
  const context = await browser.createBrowserContext();
  const page = await watchedPage(context);
  await page.setViewport(
      {width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch});
  page.context = context;
  return page;
}

// Waits until the function is true in the page; past the deadline fails with what `shown`
// gives there.
async function Until(page, what, condition, shown, ...args) {
  try {
    await page.waitForFunction(condition, {timeout: 10000}, ...args);
  } catch (error) {
    assert.fail(`${what}, but: ${JSON.stringify(await page.evaluate(shown, ...args))}`);
  }
}

// ---- Zoom.

// Two fingers spread apart sideways about the point (in CSS pixels from the visible part's
// corner, as the DevTools protocol takes touches).
async function Pinch(page, x, y) {
  const cdp = await page.createCDPSession();
  const fingers = (d) => [{x: x - d, y, id: 0}, {x: x + d, y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(20)});
  for (let d = 30; d <= 120; d += 10)
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: fingers(d)});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

// Until the zoomed view has stood still for ten frames (a pinch's end moves it for a while).
const AtRest = (page) => Until(page, 'the view at rest', () => {
  const now = [visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop].join();
  const seen = window.viewSeen;
  window.viewSeen = {now, frames: seen && seen.now === now ? seen.frames + 1 : 0};
  return window.viewSeen.frames >= 10;
}, () => window.viewSeen);

// The middle of the element's part in view as touches take it (from the visible part's
// corner), the page zoomed or not; null where none of it is in view.
const Middle = (page, selector) => page.evaluate((selector) => {
  const box = document.querySelector(selector).getBoundingClientRect(), view = visualViewport;
  const left = Math.max(box.left, view.offsetLeft), top = Math.max(box.top, view.offsetTop);
  const right = Math.min(box.right, view.offsetLeft + view.width);
  const bottom = Math.min(box.bottom, view.offsetTop + view.height);
  if (right - left < 4 || bottom - top < 4) return null;
  return {x: (left + right) / 2 - view.offsetLeft, y: (top + bottom) / 2 - view.offsetTop};
}, selector);

// [where the pinch is, what is tapped then]: the title goes on at a tap on the screen and at a
// tap on an on-screen key, each read as a key.
for (const [where, target] of [['#screen', '#screen'], ['#keys', keyButton('space')]]) {
  test(`a pinch over ${where} zooms the page, and zoomed a tap on ${target} still goes on`,
       async () => {
         const page = await Device({width: 390, height: 844, touch: true});
         await open(page, httpUrl);
         const at = await Middle(page, where);
         await Pinch(page, at.x, at.y);
         await Until(page, `zoomed by the pinch over ${where}`, () => visualViewport.scale > 1.5,
                     () => visualViewport.scale);
         await AtRest(page);
         // Where the pinch left the view is the browser's choice; the target is brought in.
         await page.$eval(target, (e) => e.scrollIntoView({block: 'center', inline: 'center'}));
         await AtRest(page);
         const point = await Middle(page, target);
         assert.ok(point, `${target} in view, zoomed`);
         assert.ok(await page.evaluate(() => visualViewport.scale > 1.5), 'still zoomed');
         await page.touchscreen.tap(point.x, point.y);
         await keyWait(page, 1);
         assert.equal(await page.evaluate(() => tobul.keyCount), 1, `a tap on ${target}`);
         assert.deepEqual(page.problems, []);
         await page.context.close();
       });
}

test('zoomed, a swipe sideways over the screen moves the page; at its own size it does not',
     async () => {
       const page = await Device({width: 390, height: 844, touch: true});
       await open(page, httpUrl);
       // A finger from the right to the left of the screen's part in view, or back.
       const Swipe = async (toLeft = true) => {
         const at = await Middle(page, '#screen'), way = toLeft ? -1 : 1;
         await page.touchscreen.touchStart(at.x - way * 60, at.y);
         for (let dx = -50; dx <= 60; dx += 10)
           await page.touchscreen.touchMove(at.x + way * dx, at.y);
         await page.touchscreen.touchEnd();
       };
       await Swipe();
       assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.offsetLeft]),
                        [0, 0, 0], 'nothing moved at the page\'s size');
       const at = await Middle(page, '#screen');
       await Pinch(page, at.x, at.y);
       await Until(page, 'zoomed', () => visualViewport.scale > 1.5, () => visualViewport.scale);
       await AtRest(page);
       // Towards the side with more of the page beyond the view.
       const view = await page.evaluate(() => ({
                                          left: visualViewport.pageLeft,
                                          right: innerWidth - visualViewport.pageLeft -
                                              visualViewport.width
                                        }));
       await Swipe(view.right > view.left);
       await Until(page, 'the zoomed page moved by the swipe',
                   (left) => Math.abs(visualViewport.pageLeft - left) > 20,
                   (left) => ({left, now: visualViewport.pageLeft}), view.left);
       await page.context.close();
     });

// ---- Short, narrow and zoomed pages.

// [what, the page, its address, whether Taster shows the keys first]
const shortPages = [
  ['a phone on its side with the browser\'s bars, 640 x 290', {width: 640, height: 290, touch: true}],
  ['a phone on its side, 568 x 320', {width: 568, height: 320, touch: true}],
  ['a phone on its side, 740 x 300', {width: 740, height: 300, touch: true}],
  ['a small phone upright, 320 x 568', {width: 320, height: 568, touch: true}],
  ['a laptop at 300 %', {width: 455, height: 256, scale: 3}],
  ['a laptop at 300 %, the keys shown', {width: 455, height: 256, scale: 3}, '', true],
  ['a laptop at 400 %', {width: 341, height: 192, scale: 4}],
  ['a laptop at 400 %, the keys shown', {width: 341, height: 192, scale: 4}, '', true],
  ['a laptop at 400 %, in English', {width: 341, height: 192, scale: 4}, '?lang=en'],
  // Predicting, a question standing: the answer keys shown above the others.
  ['a small phone upright, predicting', {width: 320, height: 568, touch: true},
   '?predict=1&keys=xu'],
  ['a phone on its side with the browser\'s bars, predicting', {width: 640, height: 290, touch: true},
   '?predict=1&keys=xu'],
  ['a laptop at 400 %, predicting, the keys shown', {width: 341, height: 192, scale: 4},
   '?predict=1&keys=xu', true],
];

for (const [what, device, address = '', showKeys = false] of shortPages) {
  test(`${what}: every key and button inside the page or scrolled to, the whole screen in view`,
       async () => {
         const page = await Device(device);
         await open(page, httpUrl + address);
         if (showKeys) await page.click('#keys-button');
         const shape = await page.evaluate(() => {
           // Where the element is on the page rather than in the window.
           const PageBox = (element) => {
             const box = element.getBoundingClientRect();
             return {
               top: box.top + scrollY,
               bottom: box.bottom + scrollY,
               left: box.left + scrollX,
               right: box.right + scrollX,
               width: box.width,
               height: box.height
             };
           };
           const buttons = [...document.querySelectorAll('#keys button, #bar button')].filter(
               (b) => b.getClientRects().length > 0);
           return {
             width: document.documentElement.clientWidth,
             scrollWidth: document.documentElement.scrollWidth,
             height: innerHeight,
             keys: !document.getElementById('keys').hidden,
             screen: PageBox(document.getElementById('screen')),
             buttons: buttons.map((b) => [b.dataset.key || b.id, PageBox(b)])
           };
         });
         assert.equal(shape.keys, !!(device.touch || showKeys), 'the on-screen keys shown');
         assert.ok(shape.scrollWidth <= shape.width, `nothing past the right: ${shape.scrollWidth}`);
         const screen = shape.screen;
         assert.ok(screen.top >= 0 && screen.left >= 0 && screen.right <= shape.width &&
                       screen.bottom <= shape.height,
                   `the whole screen in view at the top of the page: ${JSON.stringify(screen)}`);
         const Where = ([name, box]) => `${name} ${JSON.stringify(box)}`;
         assert.deepEqual(
             shape.buttons.filter(([, b]) => b.top < 0 || b.left < 0 || b.right > shape.width)
                 .map(Where),
             [], 'every key and button within the page\'s width and below its top');
         assert.deepEqual(
             shape.buttons.filter(([, b]) => b.width < 24 || b.height < 24).map(Where), [],
             'every target at least 24 x 24');

         // Scrolled to the end as with a wheel, the lowest button is in view.
         const lowest = Math.max(...shape.buttons.map(([, b]) => b.bottom));
         await page.mouse.move(screen.left + screen.width / 2, screen.top + screen.height / 2);
         await page.mouse.wheel({deltaY: 2000});
         await Until(page, 'the page scrolled to its lowest button',
                     (lowest) => scrollY + innerHeight >= lowest,
                     (lowest) => ({lowest, scrollY, innerHeight}), lowest);
         assert.deepEqual(page.problems, []);
         await page.context.close();
       });
}

test('a phone on its side: a swipe up over the keys scrolls to the bar, a tap sends a key',
     async () => {
       const page = await Device({width: 640, height: 290, touch: true});
       await open(page, httpUrl);
       const box = await (await page.$(keyButton('space'))).boundingBox();
       await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
       for (let dy = 10; dy <= 100; dy += 10)
         await page.touchscreen.touchMove(box.x + box.width / 2, box.y + box.height / 2 - dy);
       await page.touchscreen.touchEnd();
       await Until(page, 'the last row of the bar in view after the swipe', () => {
         const button = document.getElementById('restart-button').getBoundingClientRect();
         return button.bottom <= innerHeight && button.top >= 0;
       }, () => ({scrollY, bar: document.getElementById('bar').getBoundingClientRect().toJSON()}));
       assert.equal(await page.evaluate(() => tobul.keyCount), 0, 'the swipe sent no key');
       await tap(page, keyButton('space'));
       assert.equal(await page.evaluate(() => tobul.keyCount), 1);
       await page.context.close();
     });

// ---- Turning the device.

// What the hint says and the screen's width on a touch screen of this size.
async function Turning(width, height) {
  const page = await Device({width, height, touch: true});
  await open(page, httpUrl);
  const shown = await page.evaluate(() => ({
                                      hint: getComputedStyle(document.getElementById('turn'))
                                                .display !== 'none',
                                      screen: document.getElementById('screen')
                                                  .getBoundingClientRect().width
                                    }));
  await page.context.close();
  return shown;
}

// [what, width, height, whether the hint shows]. Upright it shows where turning gives a
// clearly larger screen; on its side, as before, never.
const turnings = [
  ['a phone upright', 390, 844, true],
  ['a tablet upright', 768, 1024, false],
  ['a small tablet upright', 600, 800, false],
  ['a phone on its side', 844, 390, false],
];

for (const [what, width, height, hint] of turnings) {
  test(`${what}, ${width} x ${height}: the hint to turn ${hint ? 'shown' : 'not shown'}, as ` +
           'turning shows',
       async () => {
         const now = await Turning(width, height), turned = await Turning(height, width);
         assert.equal(now.hint, hint, `the hint, with a screen ${now.screen} wide now and ` +
                                          `${turned.screen} turned`);
         if (hint) assert.ok(turned.screen > now.screen, 'turned, the screen is larger');
         else if (height > width)
           assert.ok(turned.screen < now.screen * 1.05, 'turned, it is not clearly larger');
       });
}

// ---- Inside another page, on a touch screen.

// The site in an iframe of this size on a touch screen: the frame, once the program waits.
async function Embedded(page, address, width, height) {
  const inner = httpUrl.replace('127.0.0.1', 'localhost') + address;
  await page.setContent(`<!DOCTYPE html><title>Course</title>
      <iframe src="${inner}" width="${width}" height="${height}" title="TOBUL"></iframe>`);
  const frame = await (await page.$('iframe')).contentFrame();
  await keyWait(frame);
  return frame;
}

// The frame's screen and its largest size there, as wide as the page's border leaves it.
const FrameShape = (frame) => frame.evaluate(() => {
  const edge = Math.max(0.05 * Math.min(innerWidth, innerHeight), 8);
  return {
    keys: !document.getElementById('keys').hidden,
    hint: getComputedStyle(document.getElementById('turn')).display !== 'none',
    screen: document.getElementById('screen').getBoundingClientRect().toJSON(),
    largest: Math.min(innerWidth - edge, (innerHeight - edge) * 4 / 3),
    scrolls: document.documentElement.scrollHeight > innerHeight,
  };
});

test('embedded with bar=0 on a touch screen: keys-shown=0 hides the keys, and the screen fills ' +
         'the frame',
     async () => {
       const page = await Device({width: 1024, height: 768, touch: true});
       let frame = await Embedded(page, '?bar=0', 800, 600);
       let shape = await FrameShape(frame);
       assert.equal(shape.keys, true, 'without it the keys come on a touch screen');
       assert.ok(shape.screen.width < shape.largest - 100, 'beside them the screen is smaller');

       frame = await Embedded(page, '?bar=0&keys-shown=0', 800, 600);
       shape = await FrameShape(frame);
       assert.equal(shape.keys, false, 'keys-shown=0');
       assert.ok(Math.abs(shape.screen.width - shape.largest) < 1, JSON.stringify(shape));
       assert.ok(Math.abs(shape.screen.top + shape.screen.height / 2 - 300) < 1, 'centred');
       // A touch brings no keys, and a tap at the title still goes on.
       const box = await (await frame.$('#screen')).boundingBox();
       const before = await frame.evaluate(() => tobul.keyWaits);
       await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
       await keyWait(frame, before);
       assert.equal(await frame.evaluate(() => tobul.keyCount), 1, 'the title left by a tap');
       assert.equal((await FrameShape(frame)).keys, false, 'no keys after the first touch');

       // Upright, the keys below fill the frame's width, with no line about turning a device
       // that turns no frame.
       frame = await Embedded(page, '?bar=0', 400, 700);
       shape = await FrameShape(frame);
       assert.deepEqual([shape.keys, shape.hint, shape.scrolls], [true, false, false]);
       assert.ok(Math.abs(shape.screen.width - shape.largest) < 1, JSON.stringify(shape));
       assert.deepEqual(page.problems, []);
       await page.context.close();
     });

test('keys-shown: 0 leaves the keys to Taster on a phone, 1 shows them on a computer', async () => {
  const phone = await Device({width: 390, height: 844, touch: true});
  await open(phone, httpUrl + '?keys-shown=0');
  const Keys = (page) => page.evaluate(() => [!document.getElementById('keys').hidden,
                                              document.getElementById('keys-button')
                                                  .getAttribute('aria-pressed')]);
  assert.deepEqual(await Keys(phone), [false, 'false']);
  await tap(phone, '#screen');
  assert.deepEqual(await Keys(phone), [false, 'false'], 'not brought by the first touch');
  await phone.touchscreen.tap(...Object.values(await Middle(phone, '#keys-button')));
  await Until(phone, 'Taster shows them', () => !document.getElementById('keys').hidden,
              () => document.getElementById('keys-button').getAttribute('aria-pressed'));
  await phone.context.close();

  const computer = await Device({width: 1366, height: 768});
  await open(computer, httpUrl + '?keys-shown=1');
  assert.deepEqual(await Keys(computer), [true, 'true']);
  await computer.context.close();
});

// ---- The focus and motion.

test('the screen shows a ring when the keyboard brings the focus, not at the start nor at a click',
     async () => {
       const page = await Device({width: 1366, height: 768});
       await open(page, httpUrl);
       const Ring = () => page.evaluate(() => {
         const canvas = document.getElementById('screen'), style = getComputedStyle(canvas);
         const box = canvas.getBoundingClientRect();
         const reach = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
         return {
           focus: document.activeElement.id,
           ring: canvas.matches(':focus-visible') && style.outlineStyle !== 'none' ?
               `${style.outlineWidth} ${style.outlineStyle} ${style.outlineColor}` :
               'none',
           inside: box.left - reach >= 0 && box.top - reach >= 0 &&
               box.right + reach <= innerWidth && box.bottom + reach <= innerHeight
         };
       });
       assert.deepEqual(await Ring(), {focus: 'screen', ring: 'none', inside: true}, 'at the start');
       await page.keyboard.down('Shift');
       await page.keyboard.press('Tab');
       await page.keyboard.up('Shift');
       await page.keyboard.press('Tab');
       const ring = {focus: 'screen', ring: '3px solid rgb(255, 255, 85)', inside: true};
       assert.deepEqual(await Ring(), ring, 'Tab from the bar');
       // A click on a button gives the screen the focus back, without the ring.
       await page.click('#keys-button');
       assert.deepEqual(await Ring(), {focus: 'screen', ring: 'none', inside: true}, 'a click');
       // Start igen from the keyboard hands the focus to the fresh run's screen with the ring.
       await page.focus('#restart-button');
       await page.keyboard.press('Enter');
       await keyWait(page);
       assert.deepEqual(await Ring(), ring, 'Start igen by Enter');
       await page.context.close();
     });

test('reduced motion: the cursor shown without blinking and no timer, and back to blinking',
     async () => {
       const page = await Device({width: 1366, height: 768});
       await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
       await page.evaluateOnNewDocument(countTimers);
       await open(page, httpUrl);
       const Cursor = () => page.evaluate(
           () => ({drawn: tobul.cursorDrawn, timers: window.timers.pending.size}));
       assert.deepEqual(await Cursor(), {drawn: true, timers: 0}, 'at the title');

       await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'no-preference'}]);
       await Until(page, 'blinking again: the cursor off', () => !tobul.cursorDrawn,
                   () => tobul.cursorDrawn);
       assert.equal((await Cursor()).timers, 1, 'one timer, to the next phase');
       await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
       await Until(page, 'still again: the cursor on', () => tobul.cursorDrawn,
                   () => tobul.cursorDrawn);
       assert.deepEqual(await Cursor(), {drawn: true, timers: 0}, 'still again');
       assert.deepEqual(page.problems, []);
       await page.context.close();
     });

// ---- Loading.

for (const [where, address] of [['served', null], ['from disk', fileUrl]]) {
  test(`${where}: the program requested once, by the page itself, and nothing logged`, async () => {
    const page = await Device({width: 1366, height: 768});
    const requests = [];
    page.on('request', (request) => {
      if (/\/tobul\.js$/.test(request.url())) requests.push(request.initiator().type);
    });
    await open(page, address || httpUrl);
    await page.waitForFunction(() => document.readyState === 'complete');
    assert.deepEqual(requests, ['parser'], 'one request, from the page, not from a script');
    assert.deepEqual(page.problems, []);
    await page.context.close();
  });
}

test('without tobul.js the page says that the program could not be loaded', async () => {
  const page = await Device({width: 1366, height: 768});  // no worker with the file kept
  await page.setRequestInterception(true);
  page.on('request', (request) => (/\/tobul\.js$/.test(request.url()) ? request.abort() :
                                                                          request.continue()));
  await page.goto(httpUrl);
  await Until(page, 'the notice shown', () => !document.getElementById('notice').hidden,
              () => document.getElementById('notice-text').textContent);
  assert.equal(await page.$eval('#notice-text', (e) => e.textContent),
               'TOBUL kan ikke starte: programmet (tobul.js) kunne ikke hentes.');
  await page.context.close();
});
