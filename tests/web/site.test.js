// The site in headless Chromium, from a static server and from disk: the canvas against
// tobul-window's screenshots for the same keys, the keys' codes, the screen-reader text, the
// bell, the end and the fresh start, and that nothing runs while the program waits.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {siteSuite, serve, keyWait, press, open, watchedPage, countTimers: CountTimers, tap: Tap,
       keyButton: KeyButton, compareCanvas: CompareCanvas} = require('./browser.js');

const windowBinary = process.env.TOBUL_WINDOW || 'tobul-window';
let browser, httpUrl, shots;
const {site, fileUrl} = siteSuite((suite) => ({browser, url: httpUrl} = suite));

before(() => {
  shots = fs.mkdtempSync(path.join(os.tmpdir(), 'tobul-web-shots-'));
});

after(() => {
  if (shots) fs.rmSync(shots, {recursive: true, force: true});
});

// ---- Keys: the key notation of tobul-window's --keys, and the same keys for puppeteer.
const puppeteerKeys = {
  '<space>': 'Space',
  '<esc>': 'Escape',
  '<enter>': 'Enter',
  '<up>': 'ArrowUp',
  '<down>': 'ArrowDown'
};
const Tokens = (keys) => keys.match(/<[^>]+>|./gu) || [];

// The screenshot of tobul-window for the keys, in base64; in Danish unless lang is given,
// seeded from time where it is given, and with further options (the numbers', --predict).
function Screenshot(keys, screenType, lang = null, time = null, more = []) {
  const options = ['--screen-type', String(screenType), ...more];
  if (lang) options.push('--lang', lang);
  if (time) options.push('--time', time);
  const name = [screenType, lang || 'da', time || '', more.join(''),
                Buffer.from(keys).toString('hex')].join('-');
  const file = path.join(shots, `${name}.png`);
  if (!fs.existsSync(file)) execFileSync(windowBinary, [...options, '--screenshot', file, '--keys', keys]);
  return fs.readFileSync(file).toString('base64');
}

async function ExpectScreen(page, keys, screenType, what, skipCursor = false) {
  const result = await CompareCanvas(page, Screenshot(keys, screenType), skipCursor);
  assert.deepEqual(result, {differing: 0, first: null}, `${what} (keys "${keys}")`);
}

const NewPage = (context = browser) => watchedPage(context);

function ExpectOnlyFrom(page, origin) {
  assert.deepEqual(page.problems, []);
  const elsewhere =
      page.requests.filter((url) => !url.startsWith(origin) && !url.startsWith('data:'));
  assert.deepEqual(elsewhere, [], 'requests outside the site');
}

const ScreenText = (page) => page.$eval('#screen-text', (e) => e.textContent.split('\n'));

// A HENT run from the title: the menu, Udfør ordre, its seven micro-steps, ESC, the quit dialog.
const hentRun = [
  'x', 'u', '<space>', '<space>', '<space>', '<space>', '<space>', '<space>', '<space>', '<esc>',
  'a'
];

for (const screenType of [2, 1]) {
  test(
      `a HENT run and the quit dialog as tobul-window shows them, screen type ${screenType}`,
      async () => {
        const page = await NewPage();
        await open(page, `${httpUrl}?screen-type=${screenType}`);
        await ExpectScreen(page, '', screenType, 'the title');
        let keys = '';
        for (const token of hentRun) {
          await press(page, puppeteerKeys[token] || token);
          keys += token;
          await ExpectScreen(page, keys, screenType, 'after each key');
        }
        await page.keyboard.press('j');
        await page.waitForFunction(() => tobul.exitCode !== null);
        assert.equal(await page.evaluate(() => tobul.exitCode), 0);
        await ExpectScreen(page, keys + 'j', screenType, 'the last screen', true);
        ExpectOnlyFrom(page, httpUrl);
        await page.close();
      });
}

// The machine's start values, from the console's generator with its seed of 0.
function StartValues() {
  let seed = 0;
  const Below = (n) => {
    seed = (Math.imul(seed, 134775813) + 1) >>> 0;
    return (seed >>> 16) % n;
  };
  const Between = (low, high) => low + Below(high - low + 1);
  const X = 256 * Between(0, 63) + 10, Y = 256 * Between(0, 63) + 11;
  const A = 256 * Between(0, 63) + 12, I = 256 * Between(0, 10) + 13;
  const ioPort = 256 * Between(0, 63) + 14, LDR = 256 * Between(0, 63) + 15;
  const LAR = Between(17, 200);
  return {X, Y, A, P: 4, I, ioPort, LDR, LAR};
}
const Word = (v) => (v & 0xFFFF).toString(2).padStart(16, '0');
const Byte = (v) => (v & 0xFF).toString(2).padStart(8, '0');
const Digits = (row) => row.match(/[01]{8,}/g) || [];

// The program's digits decoded by the page's own loop where the browser has no
// Uint8Array.fromHex: the same program, the same pixels.
test('a browser without Uint8Array.fromHex: the title and HENT\'s first step as tobul-window',
     async () => {
       const page = await NewPage();
       await page.evaluateOnNewDocument(() => {
         delete Uint8Array.fromHex;
       });
       await open(page, `${httpUrl}?${Query({keys: 'xU<space>'})}`);
       assert.equal(await page.evaluate(() => typeof Uint8Array.fromHex), 'undefined');
       await ExpectScreen(page, 'xU<space>', 2, 'the first step');
       ExpectOnlyFrom(page, httpUrl);
       await page.close();
     });

test('from disk: the screen, its text for screen readers, the end and a fresh start', async () => {
  const page = await NewPage();
  await open(page, fileUrl);
  await ExpectScreen(page, '', 2, 'the title, screen type 2 by default');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'focus on load');
  assert.ok((await page.$eval('#screen', (e) => e.getAttribute('aria-label'))).length > 0);
  assert.equal(await page.$eval('#spoken', (e) => e.getAttribute('aria-live')), 'polite');

  await press(page, 'x');
  await ExpectScreen(page, 'x', 2, 'the first panel');
  let text = await ScreenText(page);
  assert.equal(text.length, 26, '25 rows and the last line feed');
  assert.match(text[0], /^TOBUL +HOVEDMENU +MIKRO$/);
  assert.match(text[2], /^Skift Ordre \(valgt\) +Udfør ordre +Afslut$/);
  assert.doesNotMatch(text.join('\n'), /[\u2800-\u28FF]/, 'every lamp read as a digit');
  const v = StartValues();
  const panelDigits = [
    [8, [Word(v.X), Word(v.LDR)]], [9, [Word(v.Y)]], [11, [Word(v.A), Word(0x208)]],
    [12, [Word(37)]], [13, [Byte(v.P), Word(38)]], [14, [Word(39)]], [15, [Word(v.I), Word(40)]],
    [19, [Word(v.ioPort), Byte(v.LAR)]]
  ];
  for (const [row, values] of panelDigits)
    assert.deepEqual(Digits(text[row - 1]), values, `row ${row}: ${text[row - 1]}`);
  assert.match(text[6], /^ +Lagercelle 4$/, 'the frame and the bus wires left out');

  await press(page, 'u');
  await press(page, 'Space');
  await ExpectScreen(page, 'xu<space>', 2, 'after the first micro-step');
  text = await ScreenText(page);
  assert.deepEqual(Digits(text[18]), [Word(v.ioPort), Byte(4)], 'LAR := P');
  assert.deepEqual(Digits(text[20]), [Byte(4)], 'P\'s value on the bus');
  assert.match(text[22], /P sender til bus, LAR modtager fra bus$/);
  assert.match(text[24], /FORKLARING: +Lageradresse indstillet til at læse ordre$/);
  assert.equal(
      await page.$eval('#spoken', (e) => e.textContent),
      'Operation bus: P sender til bus, LAR modtager fra bus. Forklaring: Lageradresse ' +
          'indstillet til at læse ordre. Mellemrum: næste mikrotrin.',
      'the step announced');

  await press(page, 'Escape');
  await press(page, 'a');
  await page.keyboard.press('j');
  await page.waitForFunction(() => tobul.exitCode !== null);
  await ExpectScreen(page, 'xu<space><esc>aj', 2, 'the last screen kept', true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
  assert.equal(await page.$eval('#notice', (e) => e.hidden), false);
  // After the end the keys are the browser's again: Enter presses the restart button.
  await page.keyboard.press('x');
  assert.equal(await page.evaluate(() => tobul.running), false);
  await page.keyboard.press('Enter');
  await keyWait(page);
  await ExpectScreen(page, '', 2, 'the title of the fresh start');
  await press(page, 'x');
  await ExpectScreen(page, 'x', 2, 'the first panel of the fresh start');
  ExpectOnlyFrom(page, 'file://');
  await page.close();
});

test('keys: the PC codes of tobul-window, and the browser\'s own actions prevented', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  const cdp = await page.createCDPSession();
  await page.evaluate(() => {
    window.defaultsPrevented = [];
    window.addEventListener(
        'keydown', (e) => window.defaultsPrevented.push([e.key, e.defaultPrevented]));
  });
  await press(page, 'x');
  await press(page, 'a');  // the quit dialog reads every key, ringing the bell for all but j and n

  // [what, how to type it, PC code and scan code, browser's action prevented]
  const cases = [
    ['up', 'ArrowUp', [0, 72], true],
    ['down', 'ArrowDown', [0, 80], true],
    ['left', 'ArrowLeft', [0, 75], true],
    ['right', 'ArrowRight', [0, 77], true],
    ['home', 'Home', [0, 71], true],
    ['end', 'End', [0, 79], true],
    ['pgup', 'PageUp', [0, 73], true],
    ['pgdn', 'PageDown', [0, 81], true],
    ['ins', 'Insert', [0, 82], true],
    ['del', 'Delete', [0, 83], true],
    ['f1', 'F1', [0, 59], true],
    ['f5', 'F5', [0, 63], true],
    ['f10', 'F10', [0, 68], true],
    ['enter', 'Enter', [13, 28], true],
    ['esc', 'Escape', [27, 1], true],
    ['backspace', 'Backspace', [8, 14], true],
    ['space', 'Space', [32, 57], true],
    ['ctrl-c', ['Control', 'c'], [3, 46], true],
    ['ctrl-a', ['Control', 'a'], [1, 30], false],
    ['<', '<', [60, 0], true],
    ['q', 'q', [113, 0], true],
    ['Q', ['Shift', 'Q'], [81, 0], true],
    ['æ', {key: 'æ', code: 'Semicolon'}, [145, 0], true],
    ['ø', {key: 'ø', code: 'Quote'}, [155, 0], true],
    ['å', {key: 'å', code: 'BracketLeft'}, [134, 0], true],
    ['Æ', {key: 'Æ', code: 'Semicolon'}, [146, 0], true],
    ['Ø', {key: 'Ø', code: 'Quote'}, [157, 0], true],
    ['Å', {key: 'Å', code: 'BracketLeft'}, [143, 0], true],
  ];
  for (const [what, how, codes, prevented] of cases) {
    const before = await page.evaluate(
        () => ({waits: tobul.keyWaits, bells: tobul.bells.rung}));
    if (typeof how === 'string') {
      await page.keyboard.press(how);
    } else if (Array.isArray(how)) {
      await page.keyboard.down(how[0]);
      await page.keyboard.press(how[1]);
      await page.keyboard.up(how[0]);
    } else {
      const event = {key: how.key, code: how.code, text: how.key, unmodifiedText: how.key};
      await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', ...event});
      await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: how.key, code: how.code});
    }
    await keyWait(page, before.waits);
    const after = await page.evaluate(
        () => ({
          read: tobul.keysRead[tobul.keysRead.length - 1],
          bells: tobul.bells.rung,
          prevented: window.defaultsPrevented.filter((k) => !/^(Control|Shift)$/.test(k[0])).pop(),
        }));
    assert.deepEqual(after.read, codes, `${what}: the codes read`);
    assert.equal(after.bells, before.bells + 1, `${what}: the dialog's bell`);
    assert.equal(after.prevented[1], prevented, `${what}: the browser's action prevented`);
  }
  // Keys the program has none for stay the browser's.
  for (const key of ['F11', 'F12']) {
    await page.keyboard.press(key);
    const last =
        await page.evaluate(() => window.defaultsPrevented[window.defaultsPrevented.length - 1]);
    assert.deepEqual(last, [key, false]);
  }
  ExpectOnlyFrom(page, httpUrl);
  await page.close();
});

test('Ctrl-C at the title ends the program with 255, as in the terminal', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => tobul.exitCode !== null);
  assert.equal(await page.evaluate(() => tobul.exitCode), 255);
  assert.ok((await ScreenText(page)).some((row) => row.includes('^C')), '^C written');
  await page.close();
});

// Every bell rung has sounded: the tone waits for the audio to resume, a promise of its own.
const Sounded = () => tobul.bells.tones + tobul.bells.flashes === tobul.bells.rung;

test('the bell: a tone after the first key, a flash of the border without sound', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  await press(page, 'x');
  await press(page, 'a');  // the quit dialog opens with the bell
  await page.waitForFunction(Sounded);
  assert.deepEqual(await page.evaluate(() => tobul.bells), {rung: 1, tones: 1, flashes: 0});
  await page.close();

  const silent = await NewPage();
  await silent.evaluateOnNewDocument(() => {
    delete window.AudioContext;
  });
  await open(silent, httpUrl);
  await press(silent, 'x');
  await press(silent, 'a');
  await silent.waitForFunction(Sounded);
  assert.deepEqual(await silent.evaluate(() => tobul.bells), {rung: 1, tones: 0, flashes: 1});
  await silent.waitForFunction(() => !document.body.classList.contains('flash'));
  await silent.close();
});

test(
    'waiting without work: the cursor\'s blink is the only timer, and only while it shows',
    async () => {
      const page = await NewPage();
      await page.evaluateOnNewDocument(CountTimers);
      await open(page, httpUrl);
      const Timers = () => page.evaluate(() => ({
                                           pending: window.timers.pending.size,
                                           frames: window.timers.frames,
                                           intervals: window.timers.intervals
                                         }));
      assert.deepEqual(await Timers(), {pending: 1, frames: 0, intervals: 0}, 'at the title');
      await press(page, 'x');
      assert.deepEqual(await Timers(), {pending: 0, frames: 0, intervals: 0}, 'at the menu');
      await press(page, 'u');
      await press(page, 'Space');  // a micro-step with its pauses
      assert.deepEqual(await Timers(), {pending: 0, frames: 0, intervals: 0}, 'at the prompt');
      await page.close();
    });

test(
    'the address\'s options: a speed for the pauses, and refusals with their reasons', async () => {
      const pauses = {};
      for (const speed of ['1', '2', '2&speed=2']) {
        const page = await NewPage();
        await open(page, `${httpUrl}?speed=${speed}`);
        for (const key of ['x', 'u', 'Space']) await press(page, key);
        pauses[speed] = await page.evaluate(() => tobul.lastPauseMs);
        await page.close();
      }
      assert.ok(pauses['1'] > 0);
      assert.equal(pauses['2'], pauses['1'] / 2, 'twice the speed, half the pause');
      assert.equal(pauses['2&speed=2'], pauses['2'], 'the same value twice counts once');

      // In the page's words, naming the address's parameter rather than the program's option.
      const refusals = [
        ['screen-type=7',
         'parameteren screen-type i adressen skal være 0, 1, 2 eller 3, ikke "7".'],
        ['speed=9', 'parameteren speed i adressen skal være et tal fra 0.25 til 4, ikke "9".'],
        ['screen-type=', 'parameteren screen-type i adressen skal være 0, 1, 2 eller 3, ikke "".'],
        ['speed=2&screen-type=1&speed=0.5',
         'parameteren speed står to gange i adressen med forskellige værdier, først "2" og så ' +
             '"0.5".'],
        ['speed=2&speed=2&screen-type=1&screen-type=3&screen-type=1',
         'parameteren screen-type står to gange i adressen med forskellige værdier, først "1" ' +
             'og så "3".'],
        ['predict=2', 'parameteren predict i adressen skal være 0 eller 1, ikke "2".'],
        ['predict=', 'parameteren predict i adressen skal være 0 eller 1, ikke "".'],
        ['predict=1&predict=0',
         'parameteren predict står to gange i adressen med forskellige værdier, først "1" og så ' +
             '"0".'],
      ];
      for (const [query, reason] of refusals) {
        const page = await NewPage();
        await page.goto(`${httpUrl}?${query}`);
        await page.waitForFunction(() => !document.getElementById('notice').hidden);
        assert.equal(
            await page.$eval('#notice-text', (e) => e.textContent),
            'TOBUL kan ikke starte: ' + reason, query);
        assert.equal(await page.$eval('#restart', (e) => e.hidden), true);
        assert.equal(await page.evaluate(() => tobul.frames), 0, 'nothing drawn');
        await page.close();
      }
    });

test(
    'the page\'s security policy lets nothing be fetched, not even from its own server, and ' +
        'no style but the page\'s own',
    async () => {
      const page = await NewPage();
      await open(page, httpUrl);
      const fetched =
          await page.evaluate(() => fetch(location.href).then(() => 'fetched', () => 'refused'));
      assert.equal(fetched, 'refused');
      // The page's own style applies (its black background), a new one is refused.
      const styled = await page.evaluate(() => new Promise((resolve) => {
        document.addEventListener('securitypolicyviolation',
                                  (e) => resolve(e.violatedDirective.replace(/-elem$/, '')));
        const style = document.createElement('style');
        style.textContent = 'body { color: red; }';
        document.head.appendChild(style);
      }));
      assert.equal(styled, 'style-src');
      assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor),
                   'rgb(0, 0, 0)', 'the page\'s own style applies');
      await page.close();
    });

// ---- Touch: the on-screen keys on a phone, in both orientations.

// A swipe across the middle of the element, left to right.
async function Swipe(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  const y = box.y + box.height / 2;
  await page.touchscreen.touchStart(box.x + 10, y);
  for (let x = box.x + 10; x < box.x + box.width - 10; x += 40)
    await page.touchscreen.touchMove(x, y);
  await page.touchscreen.touchEnd();
}

for (const [name, width, height] of [['landscape', 844, 390], ['portrait', 390, 844]]) {
  test(`a phone in ${name}: a HENT run by taps alone, as tobul-window shows it`, async () => {
    const context = await browser.createBrowserContext();
    const page = await NewPage(context);
    await page.setViewport({width, height, hasTouch: true, isMobile: true});
    await open(page, httpUrl);
    const layout = await page.evaluate(() => ({
      keysShown: !document.getElementById('keys').hidden,
      turnShown: getComputedStyle(document.getElementById('turn')).display !== 'none',
      scrollWidth: document.documentElement.scrollWidth,
      scrollHeight: document.documentElement.scrollHeight,
      innerWidth,
      innerHeight,
      screen: document.getElementById('screen').getBoundingClientRect().toJSON(),
      small: [...document.querySelectorAll('#keys button, #bar button')]
                 .filter((b) => !b.hidden)
                 .map((b) => [b.dataset.key || b.id, b.getBoundingClientRect()])
                 .filter(([, r]) => r.width < 44 || r.height < 44)
                 .map(([what, r]) => `${what} ${r.width}x${r.height}`),
      unnamed: [...document.querySelectorAll('#keys button')]
                   .filter((b) => !(b.getAttribute('aria-label') || b.textContent).trim())
                   .length,
    }));
    assert.equal(layout.keysShown, true, 'the keys shown on a touch screen');
    assert.deepEqual(layout.small, [], 'every key at least 44 x 44');
    assert.equal(layout.unnamed, 0, 'every key named');
    assert.ok(layout.scrollWidth <= layout.innerWidth, 'no scrolling sideways');
    assert.ok(layout.scrollHeight <= layout.innerHeight, 'no scrolling at all');
    assert.equal(layout.turnShown, name === 'portrait', 'the line that suggests turning');
    if (name === 'portrait') {
      assert.ok(layout.screen.width >= width * 0.95, `the full width: ${layout.screen.width}`);
    } else {
      // As large as the height allows, inside the border where the bell flashes.
      assert.ok(layout.screen.height >= height * 0.95 - 1, `the height: ${layout.screen.height}`);
    }

    // The title goes on at a tap on the screen, as at any key.
    await Tap(page, '#screen');
    let keys = '<space>';
    await ExpectScreen(page, keys, 2, 'the title left by a tap');
    const href = await page.evaluate(() => location.href);
    for (const selector of ['#screen', '#keys']) {
      const before = await page.evaluate(() => tobul.keyCount);
      await Swipe(page, selector);
      assert.equal(await page.evaluate(() => location.href), href, `a swipe over ${selector}`);
      assert.equal(await page.evaluate(() => tobul.keyCount), before, `no key from a swipe`);
      assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0], 'no scroll');
    }
    await ExpectScreen(page, keys, 2, 'the run as it was after the swipes');

    for (const key of ['u', 'space', 'space', 'space', 'space', 'space', 'space', 'space', 'esc',
                       'a']) {
      await Tap(page, KeyButton(key));
      keys += key.length > 1 ? `<${key}>` : key;
      await ExpectScreen(page, keys, 2, 'after each tap');
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'focus kept');
    const box = await (await page.$(KeyButton('j'))).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => tobul.exitCode !== null);
    await ExpectScreen(page, keys + 'j', 2, 'the end, not started again by the tap on J', true);
    ExpectOnlyFrom(page, httpUrl);
    await context.close();
  });
}

test('on a desktop: the keys come with the toggle, and a first touch brings them', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  const Shown = () => page.evaluate(() => ({
                                      keys: !document.getElementById('keys').hidden,
                                      pressed: document.getElementById('keys-button')
                                                   .getAttribute('aria-pressed'),
                                      turn: !document.getElementById('turn').hidden,
                                    }));
  assert.deepEqual(await Shown(), {keys: false, pressed: 'false', turn: false});
  const before = await CompareCanvas(page, Screenshot('', 2));
  await page.click('#keys-button');
  assert.deepEqual(await Shown(), {keys: true, pressed: 'true', turn: false});
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'focus back');
  await press(page, 'x');  // the keyboard still reaches the program
  await page.click(KeyButton('s'));
  await keyWait(page);
  await ExpectScreen(page, 'xs', 2, 'a click on an on-screen key');
  await page.click('#keys-button');
  assert.deepEqual(await Shown(), {keys: false, pressed: 'false', turn: false});
  assert.deepEqual(before, {differing: 0, first: null});

  // A first touch shows the keys.
  const touch = await NewPage();
  await open(touch, httpUrl);
  const cdp = await touch.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true});
  await Tap(touch, '#screen');
  assert.equal(await touch.evaluate(() => !document.getElementById('keys').hidden), true);
  await page.close();
  await touch.close();
});

// ---- The bar: its buttons, the focus, the help.

test('the bar: Tab to it, its buttons, the help, and bar=0', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  await press(page, 'x');
  const Focus = () => page.evaluate(() => document.activeElement.id);
  const Read = () => page.evaluate(() => tobul.keyCount);
  const read = await Read();

  // Tab from the screen reaches each button in turn, Shift+Tab goes back.
  const visited = [];
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('Tab');
    visited.push(await Focus());
  }
  assert.deepEqual(visited, [
    'lang-button', 'help-button', 'keys-button', 'numbers-button', 'link-button', 'back-button'
  ]);
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
  }
  assert.equal(await Focus(), 'lang-button');
  assert.equal(await Read(), read, 'the program read none of these keys');

  // From the keyboard the help takes the focus; ESC in it closes it.
  const labels = await page.$$eval('#bar button', (buttons) => buttons.map(
      (b) => [b.textContent, b.getAttribute('aria-label') || '']));
  assert.deepEqual(labels, [
    ['English', ''], ['?', 'Hjælp'], ['Taster', ''], ['Tal', ''], ['Link', ''], ['Tilbage', ''],
    ['Gæt', ''],
    ['Start igen', '']
  ]);
  await page.focus('#help-button');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#help', (e) => e.hidden), false);
  assert.equal(await page.$eval('#help-button', (e) => e.getAttribute('aria-expanded')), 'true');
  assert.equal(await Focus(), 'help-close');
  const headings =
      await page.$$eval('#help h2, #help h3', (list) => list.map((h) => h.textContent));
  assert.deepEqual(headings, ['Sådan bruges TOBUL', 'Tasterne', 'Skærmens ord']);
  await page.focus('#help-close');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#help', (e) => e.hidden), true);
  assert.equal(await Focus(), 'help-button');
  assert.equal(await Read(), read, 'nor these');
  // A click opens it with the focus inside, and a click on Luk gives the screen the focus back.
  await page.click('#help-button');
  assert.equal(await Focus(), 'help-close');
  assert.equal(await page.$eval('#help', (e) => e.hidden), false);
  await page.click('#help-close');
  assert.equal(await page.$eval('#help', (e) => e.hidden), true);
  assert.equal(await Focus(), 'screen');
  await press(page, 's');
  await ExpectScreen(page, 'xs', 2, 'the keys still the program\'s');
  await page.close();

  // Without the bar the picture is as large as before it came, and Shift+Tab is the browser's.
  const bare = await NewPage();
  await open(bare, `${httpUrl}?bar=0`);
  const sizes = await bare.evaluate(() => {
    const edge = Math.max(0.05 * Math.min(innerWidth, innerHeight), 8);
    return {
      bar: getComputedStyle(document.getElementById('bar')).display,
      width: document.getElementById('screen').getBoundingClientRect().width,
      expected: Math.min(innerWidth - edge, (innerHeight - edge) * 4 / 3),
    };
  });
  assert.equal(sizes.bar, 'none');
  assert.ok(Math.abs(sizes.width - sizes.expected) < 1, JSON.stringify(sizes));
  await bare.keyboard.down('Shift');
  await bare.keyboard.press('Tab');
  await bare.keyboard.up('Shift');
  assert.notEqual(await bare.evaluate(() => document.activeElement.id), 'screen');
  assert.equal(await bare.evaluate(() => tobul.keyCount), 0);
  await bare.close();
});

test('Start igen in the bar: a fresh run at any moment, the old one silenced', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  for (const key of ['x', 'u']) await press(page, key);
  await page.keyboard.press('Space');  // the step's pauses begin
  await page.waitForFunction(() => tobul.waiting === 'pause');
  await page.click('#restart-button');
  await keyWait(page);
  await ExpectScreen(page, '', 2, 'the title of the fresh run');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  // A whole step of the new run, long after the old run's pause would have ended.
  for (const key of ['x', 'u', 'Space']) await press(page, key);
  await ExpectScreen(page, 'xu<space>', 2, 'the new run alone on the screen');
  ExpectOnlyFrom(page, httpUrl);
  await page.close();
});

test('inside an iframe of another site: keys only after a click, and no bar', async () => {
  const page = await NewPage();
  const inner = httpUrl.replace('127.0.0.1', 'localhost') + '?bar=0';
  await page.setContent(`<!DOCTYPE html><title>Slides</title><input id="outer" autofocus>
      <iframe src="${inner}" width="820" height="400" title="TOBUL"></iframe>`);
  const frame = await (await page.$('iframe')).contentFrame();
  await keyWait(frame);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'outer', 'focus left alone');
  await page.keyboard.type('u');
  assert.equal(await page.$eval('#outer', (e) => e.value), 'u', 'the keys stay the outer page\'s');
  assert.equal(await frame.evaluate(() => tobul.keyCount), 0);
  assert.equal(await frame.$eval('#bar', (e) => getComputedStyle(e).display), 'none');
  const box = await (await frame.$('#screen')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  const before = await frame.evaluate(() => tobul.keyWaits);
  await page.keyboard.press('x');
  await keyWait(frame, before);
  await ExpectScreen(frame, 'x', 2, 'a key after the click');
  await page.close();
});

test('after the end a click on the screen starts again', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  for (const key of ['x', 'a']) await press(page, key);
  await page.keyboard.press('j');
  await page.waitForFunction(() => tobul.exitCode !== null);
  await page.click('#screen');
  await keyWait(page);
  await ExpectScreen(page, '', 2, 'the title of the fresh start');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.close();
});

// ---- What a screen reader hears.

test('the live region after steps 1, 2 and the last step of HENT, word for word', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  const Spoken = () => page.$eval('#spoken', (e) => e.textContent);
  assert.equal(await Spoken(), 'TRYK PÅ EN TAST.');
  await press(page, 'x');
  assert.equal(await Spoken(),
               'Hovedmenu: Skift Ordre valgt. Venstre og højre pil flytter, Enter vælger.',
               'at the menu its highlighted item');
  await press(page, 'u');
  assert.equal(await Spoken(), 'Mellemrum: start instruktion.');
  const said = [];
  for (let step = 1; step <= 7; ++step) {
    await press(page, 'Space');
    said.push(await Spoken());
  }
  assert.equal(
      said[0],
      'Operation bus: P sender til bus, LAR modtager fra bus. ' +
          'Forklaring: Lageradresse indstillet til at læse ordre. Mellemrum: næste mikrotrin.');
  assert.equal(
      said[1], 'Andet: læseimpuls til lager. Forklaring: Ordren er læst og står nu i LDR.');
  assert.equal(
      said[6],
      'Operation bus: LDR sender til bus, A modtager fra bus. ' +
          'Forklaring: Den hentede celle står nu i A. Ordre slut. Tryk på ESC.');
  await press(page, 'Escape');
  await press(page, 'a');
  assert.equal(await Spoken(), 'Ønsker du at afslutte TOBUL? (j/n).');
  await page.close();
});

// ---- Installed and offline.

// Until the page's worker has filled its cache and taken over.
const WorkerActive = (page) => page.waitForFunction(
    () => tobul.worker && tobul.worker.active && tobul.worker.active.state === 'activated');

// The width and height a PNG's header gives.
function PngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('served: the worker registers, the manifest has its icons, offline it starts', async () => {
  const context = await browser.createBrowserContext();
  const page = await NewPage(context);
  await open(page, httpUrl);
  await WorkerActive(page);
  const cdp = await page.createCDPSession();
  const {url, errors, data} = await cdp.send('Page.getAppManifest');
  assert.equal(url, httpUrl + 'manifest.webmanifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'landscape');
  for (const field of ['name', 'short_name', 'start_url', 'theme_color', 'background_color'])
    assert.ok(manifest[field], field);
  const icons = manifest.icons.map((icon) => {
    const [width, height] = PngSize(fs.readFileSync(path.join(site, icon.src)));
    return [`${width}x${height}`, icon.sizes, icon.purpose];
  });
  assert.deepEqual(icons, [
    ['192x192', '192x192', 'any'], ['512x512', '512x512', 'any'], ['512x512', '512x512', 'maskable']
  ]);

  // The worker keeps every file of the site.
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const kept = JSON.parse(/var files = (\[[^\]]*\])/.exec(worker)[1].replace(/'/g, '"'));
  assert.deepEqual(kept.sort(), fs.readdirSync(site).filter((f) => f !== 'sw.js').sort());

  await page.setOfflineMode(true);
  await page.reload();
  await keyWait(page);
  await ExpectScreen(page, '', 2, 'the title offline');
  await press(page, 'x');
  await ExpectScreen(page, 'x', 2, 'the first panel offline');
  await page.setOfflineMode(false);
  await context.close();
});

test('a new build\'s worker replaces the old cache with the new files', async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tobul-site-'));
  for (const file of fs.readdirSync(site))
    fs.copyFileSync(path.join(site, file), path.join(copy, file));
  const {server: copyServer, url} = await serve(copy);
  const context = await browser.createBrowserContext();
  const page = await NewPage(context);
  try {
    await open(page, url);
    await WorkerActive(page);
    const Caches = () => page.evaluate(async () => {
      const names = await caches.keys();
      const page = await (await caches.open(names[0])).match('page.js');
      return {names, marked: (await page.text()).includes('// the next build')};
    });
    const first = await Caches();
    assert.equal(first.names.length, 1);
    assert.equal(first.marked, false);

    // The next build: a file changed, so the worker's version changed too.
    fs.appendFileSync(path.join(copy, 'page.js'), '\n// the next build\n');
    const worker = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
    fs.writeFileSync(
        path.join(copy, 'sw.js'),
        worker.replace(/var version = '(\w+)'/, 'var version = \'$1next\''));
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const installing = registration.installing || registration.waiting;
      if (installing)
        await new Promise((resolve) => installing.addEventListener('statechange', () => {
          if (installing.state === 'activated') resolve();
        }));
    });
    const next = await Caches();
    assert.deepEqual(next.names, [first.names[0] + 'next'], 'the old cache gone');
    assert.equal(next.marked, true, 'the new build\'s files kept');
    await page.reload();
    await keyWait(page);
    ExpectOnlyFrom(page, url);
  } finally {
    await context.close();
    copyServer.close();
    fs.rmSync(copy, {recursive: true, force: true});
  }
});

test('from disk: no manifest and no worker, and nothing logged', async () => {
  const page = await NewPage();
  await open(page, fileUrl);
  assert.equal(await page.$('link[rel="manifest"]'), null);
  await new Promise((resolve) => setTimeout(resolve, 200));  // a late complaint would show here
  assert.equal(await page.evaluate(() => tobul.worker), null);
  ExpectOnlyFrom(page, 'file://');
  await page.close();
});

// ---- Links to a moment, and the step back.

const Query = (parameters) => new URLSearchParams(parameters).toString();

test('?keys= opens at the moment its keys lead to, as tobul-window shows it', async () => {
  // HNEG with A>=0 draws A at random after the seed; t=12345678 is the screenshots' time.
  const jump = 'xs<up><up><up><esc>u<space><space><space><space><space>';
  const cases = [
    ['the title', {keys: ''}, ''],
    ['the menu', {keys: 'x'}, ''],
    ['inside Skift Ordre', {keys: 'xs<down><down>'}, ''],
    ['HENT after step 3', {keys: 'xU<space><space><space>'}, '<space>'],
    ['the quit dialog', {keys: 'xa'}, 'n'],
    ['a conditional jump at the screenshots\' time', {keys: jump, t: '12345678'}, '<space>'],
  ];
  for (const [what, parameters, next] of cases) {
    const page = await NewPage();
    await open(page, `${httpUrl}?${Query(parameters)}`);
    await ExpectScreen(page, parameters.keys, 2, what);
    if (next) {
      await press(page, puppeteerKeys[next] || next);
      await ExpectScreen(page, parameters.keys + next, 2, `${what}, then live`);
    }
    ExpectOnlyFrom(page, httpUrl);
    await page.close();
  }
  // A touch on the screen goes on only at the title itself, not at a link's later moment.
  const touch = await NewPage();
  await touch.setViewport({width: 844, height: 390, hasTouch: true, isMobile: true});
  await open(touch, `${httpUrl}?${Query({keys: 'xu'})}`);
  const box = await (await touch.$('#screen')).boundingBox();
  await touch.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await touch.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));  // a task later
  assert.equal(await touch.evaluate(() => tobul.keyCount), 0, 'no key from the tap');
  await ExpectScreen(touch, 'xu', 2, 'the moment kept');
  await touch.close();

  // Another seed time, another A; the same one, the same A.
  const other = `${httpUrl}?${Query({keys: jump, t: '08000000'})}`;
  const [first, second] = [await NewPage(), await NewPage()];
  await open(first, other);
  await open(second, other);
  const differing = (await CompareCanvas(first, Screenshot(jump, 2))).differing;
  assert.ok(differing > 0, 'A from another seed time');
  const same = await CompareCanvas(second, await CanvasPng(first));
  assert.deepEqual(same, {differing: 0, first: null}, 'the same seed time, the same A');
  await first.close();
  await second.close();
});

// The canvas as a PNG in base64.
const CanvasPng = (page) => page.$eval(
    '#screen', (canvas) => canvas.toDataURL('image/png').replace(/^data:image\/png;base64,/, ''));

test('Link: the moment on show, copied and shown, opens at the same pixels', async () => {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(
      httpUrl, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await NewPage(context);
  await open(page, `${httpUrl}?screen-type=1`);
  // HNEG with A>=0: the seed time of the live run decides A, so the link must carry it.
  for (const key of ['x', 's', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'Escape', 'u', 'Space', 'Space'])
    await press(page, key);
  await page.click('#link-button');
  await page.waitForFunction(() => !document.getElementById('link-panel').hidden);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'focus back');
  const shown = await page.$eval('#link-address', (e) => e.value);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shown, 'copied');
  const link = new URL(shown);
  assert.equal(link.searchParams.get('keys'), 'xs<up><up><up><esc>u<space><space>');
  assert.match(link.searchParams.get('t'), /^\d{8}$/);
  assert.equal(link.searchParams.get('screen-type'), '1');
  const picture = await CanvasPng(page);

  const opened = await NewPage(context);
  await open(opened, shown);
  assert.deepEqual(await CompareCanvas(opened, picture), {differing: 0, first: null});
  ExpectOnlyFrom(opened, httpUrl);
  await context.close();
});

test('Tilbage: the screen before the last step, twice in a row, then the step', async () => {
  const page = await NewPage();
  await open(page, httpUrl);
  const Disabled = () => page.$eval('#back-button', (e) => e.disabled);
  assert.equal(await Disabled(), true, 'at the title');
  for (const key of ['x', 'u', 'Space', 'Space', 'Space']) await press(page, key);
  assert.equal(await Disabled(), false);
  for (const keys of ['xu<space><space>', 'xu<space>']) {
    await page.click('#back-button');
    await keyWait(page);
    await ExpectScreen(page, keys, 2, 'a step back');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  }
  await press(page, 'Space');
  await ExpectScreen(page, 'xu<space><space>', 2, 'the step shown again');
  // Back to the title through every prompt, where it is disabled again.
  for (const keys of ['xu<space>', 'xu', 'x', '']) {
    await page.click('#back-button');
    await keyWait(page);
    await ExpectScreen(page, keys, 2, 'back by one prompt');
  }
  assert.equal(await Disabled(), true);
  ExpectOnlyFrom(page, httpUrl);
  await page.close();
});

test('the language switch and Gæt pressed as Tilbage starts: not taken until its prompt, which ' +
         'keeps the moment',
     async () => {
       const page = await NewPage();
       await open(page, `${httpUrl}?keys=${encodeURIComponent('xu<space><space><space>')}`);
       for (const [button, keys] of [['lang-button', 'xu<space><space>'],
                                     ['predict-button', 'xu<space>']]) {
         const disabled = await page.evaluate((button) => {
           document.getElementById('back-button').click();
           document.getElementById(button).click();
           return document.getElementById(button).disabled;
         }, button);
         assert.equal(disabled, true, `${button} while the step back replays`);
         await keyWait(page);
         await ExpectScreen(page, keys, 2, `${button} pressed with Tilbage`);
         assert.equal(await page.$eval('#' + button, (e) => e.disabled), false, button);
       }
       ExpectOnlyFrom(page, httpUrl);
       await page.close();
     });

test('a bad keys or t is noted in Danish and the page starts at the title; keys left over too',
     async () => {
       const notes = [
         [{keys: 'x<nosuch>u'},
          'Parameteren keys i adressen har et ukendt tastenavn, "<nosuch>", ved tegn 2. ' +
              'Tastenavnene er enter esc space backspace tab up down left right home end pgup ' +
              'pgdn ins del f1 ... f10 ctrl-a ... ctrl-z lt. TOBUL starter ved titelskærmen.'],
         [{keys: 'x', t: '25000000'},
          'Parameteren t i adressen skal være et klokkeslæt med otte cifre, TTMMSSHH, ikke ' +
              '"25000000". TOBUL starter ved titelskærmen.'],
         [{t: '1234'},
          'Parameteren t i adressen skal være et klokkeslæt med otte cifre, TTMMSSHH, ikke ' +
              '"1234". TOBUL starter ved titelskærmen.'],
         ['keys=x&keys=xs',
          'Parameteren keys står to gange i adressen med forskellige værdier, først "x" og så ' +
              '"xs". TOBUL starter ved titelskærmen.'],
       ];
       for (const [parameters, note] of notes) {
         const page = await NewPage();
         const query = typeof parameters === 'string' ? parameters : Query(parameters);
         await open(page, `${httpUrl}?${query}`);
         assert.equal(await page.$eval('#notice-text', (e) => e.textContent), note, query);
         await ExpectScreen(page, '', 2, `the title for ${query}`);
         await press(page, 'x');
         assert.equal(await page.$eval('#notice', (e) => e.hidden), true, 'gone at a key');
         await page.close();
       }
       const page = await NewPage();
       await page.goto(`${httpUrl}?${Query({keys: 'xaj<space><space>'})}`);
       await page.waitForFunction(() => tobul.exitCode !== null);
       assert.equal(
           await page.$eval('#notice-text', (e) => e.textContent),
           'TOBUL er afsluttet. 2 taster efter programmets afslutning blev ikke brugt.');
       await page.close();
     });

// ---- In English, and the language switch.

// The canvas against tobul-window in the language, seeded from time where it is given, and
// predicting with predict.
async function ExpectScreenIn(page, lang, keys, what,
                              {time = null, skipCursor = false, predict = false} = {}) {
  const result = await CompareCanvas(page, Screenshot(keys, 2, lang, time, predict ? ['--predict'] : []), skipCursor);
  assert.deepEqual(result, {differing: 0, first: null}, `${what} (${lang}, keys "${keys}")`);
}

async function PressAll(page, keys) {
  for (const token of Tokens(keys)) await press(page, puppeteerKeys[token] || token);
}

const Notice = (page) => page.$eval('#notice-text', (e) => e.textContent);
const LinkOf = async (page) => new URL(await page.evaluate(() => tobul.linkAddress()));

// Switches the language by the bar's button (a click, a tap, or Enter on it) and waits for the
// fresh run's first prompt.
async function SwitchLanguage(page, how = 'click') {
  const before = await page.evaluate(() => document.documentElement.lang);
  if (how === 'tap') {
    const box = await (await page.$('#lang-button')).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  } else if (how === 'enter') {
    await page.keyboard.press('Enter');
  } else {
    await page.click('#lang-button');
  }
  await page.waitForFunction((lang) => document.documentElement.lang !== lang, {}, before);
  await keyWait(page);
}

// [lang, the menu's letter for the instruction's run and for quitting, yes, the end's notice]
for (const [lang, run, quit, yes, ended] of [['en', 'e', 'q', 'y', 'TOBUL has ended.'],
                                            ['da', 'u', 'a', 'j', 'TOBUL er afsluttet.']]) {
  test(`?lang=${lang}: the title, the menu, HENT after step 3, the quit dialog and the end as ` +
           `tobul-window --lang ${lang} shows them`,
       async () => {
         const page = await NewPage();
         await open(page, `${httpUrl}?lang=${lang}`);
         let keys = '';
         await ExpectScreenIn(page, lang, keys, 'the title');
         for (const [typed, what] of [['x', 'the menu'],
                                      [run + '<space><space><space>', 'HENT after step 3'],
                                      ['<esc>' + quit, 'the quit dialog']]) {
           await PressAll(page, typed);
           keys += typed;
           await ExpectScreenIn(page, lang, keys, what);
         }
         await page.keyboard.press(yes);
         await page.waitForFunction(() => tobul.exitCode !== null);
         assert.equal(await page.evaluate(() => tobul.exitCode), 0);
         await ExpectScreenIn(page, lang, keys + yes, 'the last screen', {skipCursor: true});
         assert.equal(await Notice(page), ended);
         ExpectOnlyFrom(page, httpUrl);
         await page.close();
       });
}

test('the page\'s own words in English: the document, the bar, the help, the keys, what is ' +
         'heard, the notes',
     async () => {
       const page = await NewPage();
       await open(page, `${httpUrl}?lang=en`);
       assert.deepEqual(await page.evaluate(() => ({
                          lang: document.documentElement.lang,
                          title: document.title,
                          screen: document.getElementById('screen').getAttribute('aria-label'),
                          bar: document.getElementById('bar').getAttribute('aria-label'),
                          switchTo: document.getElementById('lang-button').lang,
                        })),
                        {
                          lang: 'en',
                          title: 'TOBUL – the micro machine',
                          screen: 'TOBUL, the micro machine\'s screen. Its text follows it.',
                          bar: 'Buttons',
                          switchTo: 'da',
                        });
       const labels = await page.$$eval('#bar button', (buttons) => buttons.map(
           (b) => [b.textContent, b.getAttribute('aria-label') || '']));
       assert.deepEqual(labels, [
         ['Dansk', ''], ['?', 'Help'], ['Keys', ''], ['Numbers', ''], ['Link', ''], ['Back', ''],
         ['Predict', ''],
         ['Restart', '']
       ]);
       const headings =
           await page.$$eval('#help h2, #help h3', (list) => list.map((h) => h.textContent));
       assert.deepEqual(headings, ['How to use TOBUL', 'The keys', 'The screen\'s words']);
       // The on-screen letters are the English menu's and quit dialog's, and send their keys.
       const keyPad = await page.$$eval('#keys button', (buttons) => buttons.map(
           (b) => [b.dataset.key, b.textContent, b.getAttribute('aria-label') || '']));
       assert.deepEqual(keyPad.slice(6), [
         ['space', 'SPACE', 'Space bar'], ['s', 'S', ''], ['e', 'E', ''], ['q', 'Q', ''],
         ['y', 'Y', ''], ['n', 'N', '']
       ]);
       assert.deepEqual(keyPad[1], ['up', '↑', 'Up arrow']);

       // A screen reader hears the English screen's captions in sentence case.
       const Spoken = () => page.$eval('#spoken', (e) => e.textContent);
       assert.equal(await Spoken(), 'PRESS ANY KEY.');
       await PressAll(page, 'xe');
       assert.equal(await Spoken(), 'Space bar: start instruction.');
       await press(page, 'Space');
       assert.equal(
           await Spoken(),
           'Bus transfer: P sends to bus, MAR loads from bus. Explanation: Memory address set ' +
               'to read the instruction. Space bar: next micro-step.');
       await press(page, 'Space');
       assert.equal(
           await Spoken(),
           'Other: read pulse to memory. Explanation: The instruction has been read into MDR.');
       await PressAll(page, '<esc>q');
       assert.equal(await Spoken(), 'Do you want to quit TOBUL? (y/n).');
       await page.close();

       // The notes of an address's moment, and of keys left over after the end.
       const notes = [
         [{keys: 'x<nosuch>'},
          'The parameter keys of the address has an unknown key name, "<nosuch>", at character ' +
              '2. The key names are enter esc space backspace tab up down left right home end ' +
              'pgup pgdn ins del f1 ... f10 ctrl-a ... ctrl-z lt. TOBUL starts at the title ' +
              'screen.'],
         [{t: '1234'},
          'The parameter t of the address must be a time of day of eight digits, HHMMSSCC, ' +
              'not "1234". TOBUL starts at the title screen.'],
         [{keys: 'xqy<space>'},
          'TOBUL has ended. 1 key typed after the program ended was not used.'],
         [{keys: 'xqy<space><space>'},
          'TOBUL has ended. 2 keys typed after the program ended were not used.'],
       ];
       for (const [parameters, note] of notes) {
         const noted = await NewPage();
         await noted.goto(`${httpUrl}?${Query({lang: 'en', ...parameters})}`);
         await noted.waitForFunction(() => !document.getElementById('notice').hidden);
         assert.equal(await Notice(noted), note);
         await noted.close();
       }
     });

test('an unknown lang, or lang given twice, is refused in the page\'s words with the ' +
         'languages it knows; the switch words a refusal again',
     async () => {
       // The page has words for exactly the languages the program knows.
       let said = '';
       try {
         execFileSync(windowBinary, ['--lang', 'xx', '--screenshot', path.join(shots, 'no.png')],
                      {stdio: 'pipe'});
       } catch (error) {
         said = error.stderr.toString();
       }
       const known = /--lang takes (.*), not "xx"/.exec(said)[1].split(/, | or /);

       const unknown = (value) => 'TOBUL kan ikke starte: parameteren lang i adressen skal være ' +
           `da eller en, ikke "${value}".`;
       const refusals = [
         ['lang=xx', unknown('xx')],
         ['lang=', unknown('')],
         ['lang=EN', unknown('EN')],
         ['lang=constructor', unknown('constructor')],  // a name, not a property of the table
         ['lang=en&lang=da',
          'TOBUL cannot start: the parameter lang is in the address twice with different ' +
              'values, first "en" and then "da".'],
         ['lang=en&screen-type=7&lang=en',
          'TOBUL cannot start: the parameter screen-type of the address must be 0, 1, 2 or 3, ' +
              'not "7".'],
       ];
       let page;
       for (const [query, reason] of refusals) {
         page = await NewPage();
         await page.goto(`${httpUrl}?${query}`);
         await page.waitForFunction(() => !document.getElementById('notice').hidden);
         assert.equal(await Notice(page), reason, query);
         assert.equal(await page.evaluate(() => tobul.frames), 0, 'nothing drawn');
         assert.deepEqual(await page.evaluate(() => tobul.languages), known);
         if (query !== refusals[refusals.length - 1][0]) await page.close();
       }
       // The last one again in Danish: its screen-type is refused in any language.
       await page.click('#lang-button');
       await page.waitForFunction(
           () => /^TOBUL kan/.test(document.getElementById('notice-text').textContent));
       assert.equal(
           await Notice(page),
           'TOBUL kan ikke starte: parameteren screen-type i adressen skal være 0, 1, 2 eller 3, ' +
               'ikke "7".');
       await page.close();

       // A refused name gives way to the switch's.
       const bad = await NewPage();
       await bad.goto(`${httpUrl}?lang=xx`);
       await bad.waitForFunction(() => !document.getElementById('notice').hidden);
       await SwitchLanguage(bad);
       await ExpectScreenIn(bad, 'en', '', 'the title in English');
       assert.equal(await bad.$eval('#notice', (e) => e.hidden), true);
       await bad.close();
     });

// The keys typed in Danish and the same moment's keys in English: the menu's letters of the
// same items (U and E run the instruction, A and Q quit), a letter that chose nothing still
// choosing nothing (E at the Danish menu), every other key as it was.
test('the language switch: the moment on show in English and back in Danish, by its keys and ' +
         'seed time, and Link with its lang',
     async () => {
       const hneg = 'xs<up><up><up><esc>';  // HNEG with A>=0 draws A after the seed
       const cases = [
         ['the title', '', ''],
         ['inside Skift Ordre', 'xs<down><down>', 'xs<down><down>'],
         ['HENT after step 3', 'xu<space><space><space>', 'xe<space><space><space>'],
         ['the quit dialog', 'xa', 'xq'],
         ['a letter that chose nothing, then the run', 'xeu<space>', 'xue<space>'],
         ['a conditional jump seeded at the live time', hneg + 'u<space><space>',
          hneg + 'e<space><space>'],
       ];
       const Button = (page) => page.$eval('#lang-button', (b) => [b.textContent, b.lang]);
       for (const [what, danish, english] of cases) {
         const page = await NewPage();
         await open(page, httpUrl);
         await PressAll(page, danish);
         const link = await LinkOf(page);
         assert.equal(link.searchParams.has('lang'), false, 'no lang before a switch');
         const time = link.searchParams.get('t');
         assert.deepEqual(await Button(page), ['English', 'en']);
         for (const [lang, keys, switchTo] of [['en', english, ['Dansk', 'da']],
                                                ['da', danish, ['English', 'en']]]) {
           await SwitchLanguage(page);
           await ExpectScreenIn(page, lang, keys, `${what}, switched`, {time});
           assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
           assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
           assert.deepEqual(await Button(page), switchTo);
           const moved = (await LinkOf(page)).searchParams;
           assert.deepEqual(
               [moved.get('lang'), moved.get('keys'), moved.get('t')], [lang, keys, time],
               `${what}: Link`);
         }
         ExpectOnlyFrom(page, httpUrl);
         await page.close();
       }

       // Live on in the other language; switched during a step's pauses, the prompt the step
       // began at; after the end, the last prompt.
       const page = await NewPage();
       await open(page, httpUrl);
       await PressAll(page, 'xu<space>');
       await page.keyboard.press('Space');
       await page.waitForFunction(() => tobul.waiting === 'pause');
       await SwitchLanguage(page);
       const time = (await LinkOf(page)).searchParams.get('t');
       await ExpectScreenIn(page, 'en', 'xe<space>', 'switched during the second step', {time});
       await press(page, 'Space');
       await ExpectScreenIn(page, 'en', 'xe<space><space>', 'the second step, live', {time});
       await PressAll(page, '<esc>q');
       await page.keyboard.press('y');
       await page.waitForFunction(() => tobul.exitCode !== null);
       await SwitchLanguage(page);
       await ExpectScreenIn(page, 'da', 'xu<space><space><esc>a', 'switched after the end',
                            {time});
       assert.equal(await page.$eval('#notice', (e) => e.hidden), true);
       ExpectOnlyFrom(page, httpUrl);
       await page.close();

       // From the keyboard: the switch is the first of the bar, Tab from the screen reaches it,
       // and the fresh run has the focus as after Tilbage.
       const keyboard = await NewPage();
       await open(keyboard, httpUrl);
       await press(keyboard, 'x');
       await keyboard.keyboard.press('Tab');
       assert.equal(await keyboard.evaluate(() => document.activeElement.id), 'lang-button');
       await SwitchLanguage(keyboard, 'enter');
       assert.equal(await keyboard.evaluate(() => document.activeElement.id), 'screen');
       await ExpectScreenIn(keyboard, 'en', 'x', 'the menu in English');
       await keyboard.close();
     });

for (const [name, width, height] of [['landscape', 844, 390], ['portrait', 390, 844]]) {
  test(`a phone in ${name}, in English: the bar and the keys fit, and the English letters ` +
           `run, switch and quit`,
       async () => {
         const context = await browser.createBrowserContext();
         const page = await NewPage(context);
         await page.setViewport({width, height, hasTouch: true, isMobile: true});
         await open(page, `${httpUrl}?lang=en`);
         const layout = await page.evaluate(() => ({
           scrolls: document.documentElement.scrollWidth > innerWidth ||
               document.documentElement.scrollHeight > innerHeight,
           small: [...document.querySelectorAll('#keys button, #bar button')]
                      .map((b) => [b.dataset.key || b.id, b.getBoundingClientRect()])
                      .filter(([, r]) => r.width < 44 || r.height < 44)
                      .map(([what, r]) => `${what} ${r.width}x${r.height}`),
         }));
         assert.deepEqual(layout, {scrolls: false, small: []});
         await Tap(page, '#screen');
         await Tap(page, KeyButton('e'));
         await ExpectScreenIn(page, 'en', '<space>e', 'the run by its English key');
         await Tap(page, KeyButton('esc'));
         await Tap(page, KeyButton('q'));
         await ExpectScreenIn(page, 'en', '<space>e<esc>q', 'the quit dialog by its English key');
         await SwitchLanguage(page, 'tap');
         await ExpectScreenIn(page, 'da', '<space>u<esc>a', 'switched by a tap');
         const box = await (await page.$(KeyButton('j'))).boundingBox();
         await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
         await page.waitForFunction(() => tobul.exitCode !== null);
         assert.equal(await page.evaluate(() => tobul.exitCode), 0);
         ExpectOnlyFrom(page, httpUrl);
         await context.close();
       });
}

// ---- Numbers of one's own: the address's, Tal's, and a link's.

const multRun = 'xs<down><down><down><down><esc>u' + '<space>'.repeat(9);
const sevenAndSix = ['--accumulator', '7', '--cell8', '6'];
const Numbers = (page) => page.evaluate(() => tobul.journal.numbers);
const Fields = (page) => page.$$eval('#numbers-form input', (fields) => fields.map((f) => f.value));

// The canvas against tobul-window with the numbers' options, seeded from time where given.
async function ExpectNumbers(page, keys, numbers, what, time = null) {
  const result = await CompareCanvas(page, Screenshot(keys, 2, null, time, numbers));
  assert.deepEqual(result, {differing: 0, first: null}, `${what} (keys "${keys}")`);
}

test('?accumulator=7&cell8=6 shows what tobul-window --accumulator 7 --cell8 6 shows, from the ' +
         'first panel to MULT\'s end with A = 42; ?input=300 is what IND reads',
     async () => {
       for (const keys of ['x', multRun]) {
         const page = await NewPage();
         await open(page, `${httpUrl}?${Query({accumulator: '7', cell8: '6', keys})}`);
         await ExpectNumbers(page, keys, sevenAndSix, 'the numbers');
         const plain = await CompareCanvas(page, Screenshot(keys, 2));
         assert.ok(plain.differing > 0, `${keys}: not the start values`);
         if (keys === multRun) assert.ok(Digits((await ScreenText(page))[10]).includes(Word(42)));
         ExpectOnlyFrom(page, httpUrl);
         await page.close();
       }
       const ind = 'xs' + '<down>'.repeat(6) + '<esc>u' + '<space>'.repeat(8);
       const page = await NewPage();
       await open(page, `${httpUrl}?${Query({input: '300', keys: ind})}`);
       await ExpectNumbers(page, ind, ['--input', '300'], 'IND on the input');
       const text = await ScreenText(page);
       assert.ok(Digits(text[18]).includes(Word(300)), 'the I/O-port');
       assert.ok(Digits(text[14]).includes(Word(300)), 'cell 8');
       await page.close();
     });

test('the numbers are part of the moment: Link carries them, Tilbage and the language switch ' +
         'keep them',
     async () => {
       const page = await NewPage();
       await open(page, `${httpUrl}?${Query({cell8: '6', accumulator: '7', keys: multRun})}`);
       const link = await LinkOf(page);
       assert.deepEqual([link.searchParams.get('accumulator'), link.searchParams.get('cell8'),
                         link.searchParams.has('input')], ['7', '6', false]);
       const time = link.searchParams.get('t');
       const opened = await NewPage();
       await open(opened, link.href);
       await ExpectNumbers(opened, multRun, sevenAndSix, 'the link', time);
       await opened.close();

       await page.click('#back-button');
       await keyWait(page);
       const before = multRun.slice(0, -'<space>'.length);
       await ExpectNumbers(page, before, sevenAndSix, 'Tilbage', time);
       await press(page, 'Space');
       await ExpectNumbers(page, multRun, sevenAndSix, 'the step again', time);
       await SwitchLanguage(page);
       const english = multRun.replace('u', 'e');
       const result = await CompareCanvas(page, Screenshot(english, 2, 'en', time, sevenAndSix));
       assert.deepEqual(result, {differing: 0, first: null}, 'switched to English');
       assert.deepEqual(await Numbers(page), {accumulator: '7', cell8: '6', input: ''});
       ExpectOnlyFrom(page, httpUrl);
       await page.close();
     });


// Types the numbers into Tal's fields (null leaves one as it is) and starts with them.
async function StartWithNumbers(page, values) {
  if (await page.$eval('#numbers-panel', (e) => e.hidden)) await page.click('#numbers-button');
  const fields = await page.$$('#numbers-form input');
  for (const [i, value] of values.entries()) {
    if (value === null) continue;
    await fields[i].click({clickCount: 3});
    await page.keyboard.press('Backspace');
    await fields[i].type(value);
  }
  await page.click('#numbers-form button[type="submit"]');
}

test('Tal: the form starts again at the title with its numbers, which every start then keeps; ' +
         'an empty field gives none',
     async () => {
       const page = await NewPage();
       await open(page, `${httpUrl}?${Query({accumulator: '1', keys: 'xs<down>'})}`);
       await page.click('#numbers-button');
       assert.equal(await page.evaluate(() => document.activeElement.id), 'accumulator-field');
       assert.deepEqual(await Fields(page), ['1', '', ''], 'the address\'s numbers');
       const before = await page.evaluate(() => tobul.keyCount);
       await page.keyboard.type('23');
       assert.equal(await page.evaluate(() => tobul.keyCount), before, 'no key for the program');

       await StartWithNumbers(page, ['7', '6', '-5']);
       await keyWait(page);
       assert.equal(await page.$eval('#numbers-panel', (e) => e.hidden), true);
       assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
       await ExpectScreen(page, '', 2, 'the title');
       await press(page, 'x');
       await ExpectNumbers(page, 'x', [...sevenAndSix, '--input', '-5'], 'the first panel');
       const link = (await LinkOf(page)).searchParams;
       assert.deepEqual(['accumulator', 'cell8', 'input', 'keys'].map((p) => link.get(p)),
                        ['7', '6', '-5', 'x']);

       // Start igen keeps them; an emptied field gives the start value again.
       await page.click('#restart-button');
       await keyWait(page);
       await press(page, 'x');
       await ExpectNumbers(page, 'x', [...sevenAndSix, '--input', '-5'], 'Start igen');
       await StartWithNumbers(page, ['', null, '']);
       await keyWait(page);
       await press(page, 'x');
       await ExpectNumbers(page, 'x', ['--cell8', '6'], 'A emptied');
       assert.deepEqual(await Numbers(page), {accumulator: '', cell8: '6', input: ''});
       assert.equal((await LinkOf(page)).searchParams.has('accumulator'), false);
       ExpectOnlyFrom(page, httpUrl);
       await page.close();
     });

// Tal's words in both languages fit its panel, on a computer and on a phone held either way:
// nothing cut or scrolled sideways, every field and button inside, the buttons large enough to
// tap.
test('Tal\'s form fits its words in Danish and English, on a computer and on a phone', async () => {
  for (const lang of ['da', 'en'])
    for (const [width, height, phone] of [[1024, 768, false], [390, 844, true], [844, 390, true]]) {
      const context = await browser.createBrowserContext();
      const page = await NewPage(context);
      await page.setViewport({width, height, hasTouch: phone, isMobile: phone});
      await open(page, `${httpUrl}?lang=${lang}`);
      await page.click('#numbers-button');
      const fit = await page.evaluate(() => {
        const panel = document.getElementById('numbers-panel');
        const box = panel.getBoundingClientRect();
        const inside = (r) => r.left >= box.left && r.right <= box.right && r.width > 0;
        return {
          sideways: panel.scrollWidth > panel.clientWidth || box.right > innerWidth,
          outside: [...panel.querySelectorAll('label, input, button, p, h2')]
                       .filter((e) => !inside(e.getBoundingClientRect()))
                       .map((e) => e.id || e.textContent),
          small: [...panel.querySelectorAll('button')]
                     .filter((e) => e.getBoundingClientRect().height < 44)
                     .map((e) => e.textContent),
        };
      });
      assert.deepEqual(fit, {sideways: false, outside: [], small: []}, `${lang} ${width}x${height}`);
      await context.close();
    }
});

test('numbers the program does not take are refused in the page\'s words, naming the address\'s ' +
         'parameter or Tal\'s field; the form then starts it',
     async () => {
       const range = 'et helt tal fra -32768 til 32767';
       const refusals = [
         ['accumulator=32768', `parameteren accumulator i adressen skal være ${range}, ikke "32768".`],
         ['cell8=-32769', `parameteren cell8 i adressen skal være ${range}, ikke "-32769".`],
         ['input=1.5', `parameteren input i adressen skal være ${range}, ikke "1.5".`],
         ['accumulator=0x10', `parameteren accumulator i adressen skal være ${range}, ikke "0x10".`],
         ['cell8=', `parameteren cell8 i adressen skal være ${range}, ikke "".`],
         ['input=1&input=2', 'parameteren input står to gange i adressen med forskellige værdier, ' +
              'først "1" og så "2".'],
       ].map(([query, reason]) => [query, 'TOBUL kan ikke starte: ' + reason]);
       refusals.push(['lang=en&cell8=1.5', 'TOBUL cannot start: the parameter cell8 of the ' +
                      'address must be a whole number from -32768 to 32767, not "1.5".']);
       for (const [query, reason] of refusals) {
         const page = await NewPage();
         await page.goto(`${httpUrl}?${query}`);
         await page.waitForFunction(() => !document.getElementById('notice').hidden);
         assert.equal(await Notice(page), reason, query);
         assert.equal(await page.evaluate(() => tobul.frames), 0, 'nothing drawn');
         await page.close();
       }

       const page = await NewPage();
       await page.goto(`${httpUrl}?${Query({accumulator: '99999'})}`);
       await page.waitForFunction(() => !document.getElementById('notice').hidden);
       await StartWithNumbers(page, [null, '1,5', null]);
       await page.waitForFunction(
           () => /feltet/.test(document.getElementById('notice-text').textContent));
       assert.equal(await Notice(page), 'TOBUL kan ikke starte: feltet "A, akkumulatoren" under ' +
                    `Tal skal være ${range}, ikke "99999".`);
       await StartWithNumbers(page, ['-1', '', null]);
       await keyWait(page);
       assert.equal(await page.$eval('#notice', (e) => e.hidden), true);
       await press(page, 'x');
       await ExpectNumbers(page, 'x', ['--accumulator', '-1'], 'fixed by Tal');
       await page.close();
     });

// ---- The predict mode.

const AnswerKey = (n) => `#answers button[data-key="${n}"]`;
const Pressed = (page) => page.$eval('#predict-button', (b) => b.getAttribute('aria-pressed'));
const Record = (page) => page.evaluate(() => JSON.parse(JSON.stringify(tobul.predict)));

// The answer keys as they show: whether the row is there and stands, their labels, and those
// smaller than 44 x 44.
const Answers = (page) => page.evaluate(() => {
  const row = document.getElementById('answers');
  if (!row) return null;
  const keys = [...row.querySelectorAll('button')];
  return {
    standing: getComputedStyle(row).visibility === 'visible',
    labels: keys.map((b) => b.getAttribute('aria-label')),
    small: keys.map((b) => b.getBoundingClientRect())
               .filter((r) => r.width < 44 || r.height < 44)
               .map((r) => `${r.width}x${r.height}`),
  };
});

test('?predict=1 on a phone upright: a HENT run answered by taps, as tobul-window --predict ' +
         'shows it, with the tally on row 4, in the bar, in the live region and in the record',
     async () => {
       const context = await browser.createBrowserContext();
       const page = await NewPage(context);
       await page.setViewport({width: 390, height: 844, hasTouch: true, isMobile: true});
       await open(page, `${httpUrl}?predict=1`);
       assert.equal(await Pressed(page), 'true');
       assert.equal((await Answers(page)).standing, false, 'no question at the title');
       await Tap(page, '#screen');
       await Tap(page, KeyButton('u'));
       const time = (await LinkOf(page)).searchParams.get('t');
       let keys = '<space>u';
       for (let step = 1; step <= 7; ++step) {
         const choices = await page.evaluate(() => tobul.predict.choices);
         assert.deepEqual(
             await Answers(page),
             {standing: true, labels: choices.map((c, i) => `Svar ${i + 1}: ${c}`), small: []},
             `the question before step ${step}`);
         const answer = String(step % 4 + 1);
         await Tap(page, AnswerKey(answer));
         keys += answer;
         await ExpectScreenIn(page, 'da', keys, `answered ${answer} before step ${step}`,
                              {time, predict: true});
       }
       assert.equal((await Answers(page)).standing, false, 'none at Ordre slut');
       const state = await Record(page);
       const right = state.session.right;
       assert.deepEqual(state.run, {asked: 7, answered: 7, right});
       assert.deepEqual(state.session, state.run);
       assert.deepEqual(state.finished.map((done, entry) => done ? entry : -1).filter((e) => e >= 0),
                        [2], 'HENT finished');
       const tally = `${right} af 7 rigtige`;
       assert.ok((await ScreenText(page))[3].endsWith(tally), 'row 4');
       assert.equal(await page.$eval('#predict-tally', (e) => e.textContent), tally, 'the bar');
       assert.ok((await page.$eval('#spoken', (e) => e.textContent)).endsWith(
                     `Ordre slut. Tryk på ESC. I alt: ${tally}.`),
                 'the live region');
       const layout = await page.evaluate(() => ({
         sideways: document.documentElement.scrollWidth > innerWidth,
         small: [...document.querySelectorAll('#keys button, #bar button')]
                    .map((b) => [b.dataset.key || b.id, b.getBoundingClientRect()])
                    .filter(([, r]) => r.width < 44 || r.height < 44)
                    .map(([what, r]) => `${what} ${r.width}x${r.height}`),
       }));
       assert.deepEqual(layout, {sideways: false, small: []});
       ExpectOnlyFrom(page, httpUrl);
       await context.close();
     });

test('Gæt starts again at the same moment, the mode on and then off, its keys turned for the ' +
         'other mode; Link carries predict=1; the record tells of each instance replaced',
     async () => {
       const page = await NewPage();
       await open(page, httpUrl);
       await page.evaluate(() => {
         window.told = [];
         tobul.predictListeners.push(
             (state, why) => window.told.push([why, JSON.parse(JSON.stringify(state))]));
       });
       assert.equal(await Pressed(page), 'false');
       assert.equal(await Answers(page), null, 'no answer keys without the mode');
       await PressAll(page, 'xu<space>1<space>');  // without the mode the 1 does nothing
       const time = (await LinkOf(page)).searchParams.get('t');
       const Toggle = async () => {
         await page.click('#predict-button');
         await keyWait(page);
         const link = (await LinkOf(page)).searchParams;
         return [link.get('predict'), link.get('keys'), link.get('t')];
       };

       // On: the digit, which would answer now, is one that answers nothing.
       let keys = 'xu<space>5<space>';
       assert.deepEqual(await Toggle(), ['1', keys, time], 'Link, turned on');
       assert.equal(await Pressed(page), 'true');
       assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
       await ExpectScreenIn(page, 'da', keys, 'turned on', {time, predict: true});
       assert.equal(await page.evaluate(() => tobul.predict.questionStands), true);
       await PressAll(page, '2<space>');  // an answer, then a question skipped
       keys += '2<space>';
       await ExpectScreenIn(page, 'da', keys, 'answered and skipped', {time, predict: true});
       // The two steps before the mode came count as skipped: the replay asked them.
       const last = await Record(page);
       assert.deepEqual(last.session, {asked: 4, answered: 1, right: last.session.right});

       // Off: the answer, which started its step, is the space bar.
       keys = 'xu<space>5<space><space><space>';
       assert.deepEqual(await Toggle(), [null, keys, time], 'Link, turned off');
       assert.equal(await Pressed(page), 'false');
       await ExpectScreenIn(page, 'da', keys, 'turned off', {time});
       assert.equal(await Answers(page), null);
       assert.equal(await page.$eval('#predict-tally', (e) => e.hidden), true);

       const told = await page.evaluate(() => window.told);
       const restarts = told.filter(([why]) => why === 'restart').map(([, state]) => state);
       assert.equal(restarts.length, 2);
       assert.equal(restarts[0].on, false, 'the first instance, without the mode');
       assert.deepEqual(restarts[1], last, 'the second, as its last prompt left it');
       const prompts = told.filter(([why]) => why === 'prompt').map(([, state]) => state);
       assert.deepEqual(prompts[prompts.length - 1], await Record(page));
       assert.equal(prompts[prompts.length - 1].on, false);
       assert.equal(prompts[prompts.length - 1].finished.length, 15);
       ExpectOnlyFrom(page, httpUrl);
       await page.close();
     });

test('in the mode a link to a moment and Tilbage give the same question, choices and tally',
     async () => {
       const page = await NewPage();
       await open(page, `${httpUrl}?predict=1`);
       await page.evaluate(() => {
         window.prompts = [];
         tobul.predictListeners.push((state, why) => {
           if (why === 'prompt') window.prompts.push(JSON.parse(JSON.stringify(state)));
         });
       });
       await PressAll(page, 'xu1<space>3');
       const time = (await LinkOf(page)).searchParams.get('t');
       const state = await Record(page);
       assert.deepEqual(state.session, {asked: 3, answered: 2, right: state.session.right});
       const opened = await NewPage();
       await open(opened, await page.evaluate(() => tobul.linkAddress()));
       assert.deepEqual(await CompareCanvas(opened, await CanvasPng(page)),
                        {differing: 0, first: null}, 'the link');
       assert.deepEqual(await Record(opened), state, 'the link\'s record');
       await opened.close();

       // One prompt after each key: the moment before the last key.
       const before = (await page.evaluate(() => window.prompts))[3];
       await page.click('#back-button');
       await keyWait(page);
       await ExpectScreenIn(page, 'da', 'xu1<space>', 'Tilbage', {time, predict: true});
       assert.deepEqual(await Record(page), before, 'Tilbage\'s record');
       ExpectOnlyFrom(page, httpUrl);
       await page.close();
     });
