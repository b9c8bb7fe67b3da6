// The site by keyboard and by screen reader, in a frame of another page, and with its links and
// notes: the focus leaves the screen and the frame, the help is a dialog, the menu is heard,
// taps and clicks go on where any key does, long and bad links are noted, and axe-core finds
// nothing against WCAG 2.x A and AA nor its best practices.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {siteSuite, watchedPage, keyWait, press, open} = require('./browser.js');

let browser, httpUrl;
const {site, fileUrl} = siteSuite((suite) => ({browser, url: httpUrl} = suite));

const Query = (parameters) => new URLSearchParams(parameters).toString();
const Focus = (frame) => frame.evaluate(() => document.activeElement.id);
const ScreenText = (page) => page.$eval('#screen-text', (e) => e.textContent.split('\n'));
const Spoken = (page) => page.$eval('#spoken', (e) => e.textContent);
const Notice = (page) => page.$eval('#notice-text', (e) => e.textContent);
const Shown = (page, selector) => page.$eval(selector, (e) => !e.hidden);

async function ShiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}

// Opens the page and waits for its first prompt, or for the notice where it refuses to start.
async function OpenOrRefused(page, url) {
  await page.goto(url);
  await page.waitForFunction(
      () => (tobul.waiting === 'key' && tobul.keyWaits > 0) ||
          (!tobul.running && !document.getElementById('notice').hidden));
}

// ---- The focus.

test('Tab and Shift+Tab pass through the screen and the bar to the page around the frame, ' +
         'with and without the bar, and the program reads neither',
     async () => {
       const inner = httpUrl.replace('127.0.0.1', 'localhost') + '?keys=x';
       const bar = ['lang-button', 'help-button', 'keys-button', 'numbers-button', 'link-button',
                    'back-button', 'predict-button', 'restart-button'];
       for (const [query, inside] of [['', ['screen', ...bar]], ['&bar=0', ['screen']]]) {
         const page = await watchedPage(browser);
         await page.setContent(`<!DOCTYPE html><html lang="en"><title>Course</title>
             <button id="before">Before</button>
             <iframe src="${inner + query}" width="820" height="520" title="TOBUL"></iframe>
             <button id="after">After</button></html>`);
         const frame = await (await page.$('iframe')).contentFrame();
         await keyWait(frame);
         // The focus: the outer page's element, or inside the frame the frame's.
         const Where = async () => {
           const outer = await page.evaluate(() => document.activeElement.id || 'frame');
           return outer === 'frame' ? Focus(frame) : outer;
         };
         await page.focus('#before');
         const forward = [], back = [];
         for (let i = 0; i < 12 && (forward[forward.length - 1] || '') !== 'after'; ++i) {
           await page.keyboard.press('Tab');
           forward.push(await Where());
         }
         assert.deepEqual(forward, [...inside, 'after'], `Tab${query}`);
         for (let i = 0; i < 12 && (back[back.length - 1] || '') !== 'before'; ++i) {
           await ShiftTab(page);
           back.push(await Where());
         }
         assert.deepEqual(back, [...inside.slice().reverse(), 'before'], `Shift+Tab${query}`);
         assert.equal(await frame.evaluate(() => tobul.keyCount), 0, 'no key read');
         assert.deepEqual(page.problems, []);
         await page.close();
       }

       // At the quit dialog, which rings the bell at every other key, Tab rings none: it moves
       // the focus, out of the page too.
       const page = await watchedPage(browser);
       await open(page, `${httpUrl}?${Query({keys: 'xa'})}`);
       await page.keyboard.press('Tab');
       assert.equal(await Focus(page), 'lang-button');
       await ShiftTab(page);
       assert.equal(await Focus(page), 'screen');
       await ShiftTab(page);
       assert.ok(!['screen', ...bar].includes(await Focus(page)), 'out of the page');
       assert.deepEqual(
           await page.evaluate(() => [tobul.keyCount, tobul.bells.rung]), [0, 0], 'not read');
       await page.close();
     });

test('the help is a modal dialog: the focus inside it, Tab kept in it, no key for the ' +
         'program, ESC closes it and gives the focus back to "?"',
     async () => {
       const page = await watchedPage(browser);
       // At a run's prompt, where ESC ends the run.
       await open(page, `${httpUrl}?${Query({keys: 'xu<space>'})}`);
       const State = () => page.evaluate(() => ({
                                           read: tobul.keyCount,
                                           queued: tobul.keyQueue.length,
                                           help: !document.getElementById('help').hidden,
                                         }));
       assert.deepEqual(
           await page.$eval('#help', (e) => [e.getAttribute('role'), e.getAttribute('aria-modal')]),
           ['dialog', 'true']);
       for (const how of ['keyboard', 'click']) {
         if (how === 'keyboard') {
           await page.focus('#help-button');
           await page.keyboard.press('Enter');
         } else {
           await page.click('#help-button');
         }
         assert.equal(await Focus(page), 'help-close', `opened by ${how}: the focus in it`);
         assert.deepEqual(
             await page.evaluate(() => ['screen', 'bar', 'link-panel'].map(
                                     (id) => !!document.getElementById(id).closest('[inert]'))),
             [true, true, true], 'the rest of the page inert');
         for (let i = 0; i < 3; ++i) {
           await page.keyboard.press('Tab');
           assert.equal(await Focus(page), 'help-close', 'Tab stays in it');
           await ShiftTab(page);
           assert.equal(await Focus(page), 'help-close', 'Shift+Tab stays in it');
         }
         // A press on its text or on the screen behind leaves the focus on the page, not on the
         // screen; no key reaches the program from there.
         await page.click('#help-body');
         const screen = await (await page.$('#screen')).boundingBox();
         await page.mouse.click(screen.x + screen.width / 2, screen.y + 4);  // above the help
         assert.notEqual(await Focus(page), 'screen');
         for (const key of ['Space', 'a', 'ArrowDown', 'F1']) await page.keyboard.press(key);
         assert.deepEqual(await State(), {read: 0, queued: 0, help: true}, `${how}: no key read`);
         await page.keyboard.press('Escape');
         assert.deepEqual(await State(), {read: 0, queued: 0, help: false}, `${how}: ESC closes`);
         assert.equal(await Focus(page), 'help-button');
         assert.equal(await page.$eval('#help-button', (e) => e.getAttribute('aria-expanded')),
                      'false');
         assert.ok((await ScreenText(page)).some((row) => row.includes('næste mikrotrin')),
                   'the run goes on at its prompt');
       }
       // Closed, the keys are the program's again.
       await page.focus('#screen');
       await press(page, 'Escape');
       assert.equal(await page.evaluate(() => tobul.keyCount), 1);
       assert.deepEqual(page.problems, []);
       await page.close();
     });

test('Link: ESC closes its panel, which never shows the address of a moment gone, and Link ' +
         'waits for the new run\'s first prompt',
     async () => {
       const context = await browser.createBrowserContext();
       await context.overridePermissions(
           httpUrl, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
       const page = await watchedPage(context);
       await open(page, httpUrl);
       for (const key of ['x', 'u']) await press(page, key);
       const Keys = (address) => new URL(address).searchParams.get('keys');
       const Panel = () => page.evaluate(() => ({
                                           shown: !document.getElementById('link-panel').hidden,
                                           address: document.getElementById('link-address').value
                                         }));

       await page.focus('#link-button');
       await page.keyboard.press('Enter');
       await page.waitForFunction(() => !document.getElementById('link-panel').hidden);
       assert.equal(await Focus(page), 'link-address');
       await page.keyboard.press('Escape');
       assert.equal((await Panel()).shown, false, 'closed by ESC');
       assert.equal(await Focus(page), 'link-button');
       assert.equal(await page.evaluate(() => tobul.keyCount), 2, 'ESC not read');

       // Shown, then a step: the panel goes with the moment it showed.
       await page.click('#link-button');
       await page.waitForFunction(() => !document.getElementById('link-panel').hidden);
       assert.equal(Keys((await Panel()).address), 'xu');
       await press(page, 'Space');
       assert.equal((await Panel()).shown, false, 'gone after the step');
       await page.click('#link-button');
       await page.waitForFunction(() => !document.getElementById('link-panel').hidden);
       assert.equal(Keys((await Panel()).address), 'xu<space>');

       // A new run: the panel goes, and Link gives nothing until the run shows its first prompt.
       for (const button of ['restart-button', 'back-button']) {
         if (button === 'back-button') await press(page, 'x');
         const atOnce = await page.evaluate((id) => {
           document.getElementById(id).click();
           return {
             panel: !document.getElementById('link-panel').hidden,
             link: document.getElementById('link-button').disabled
           };
         }, button);
         assert.deepEqual(atOnce, {panel: false, link: true}, button);
         await keyWait(page);
         assert.equal(await page.$eval('#link-button', (e) => e.disabled), false, button);
       }
       assert.equal(Keys(await page.evaluate(() => tobul.linkAddress())), '', 'back to the title');
       assert.deepEqual(page.problems, []);
       await context.close();
     });

// Tal by keyboard: Enter opens it with the focus in its first field, the keys typed there and
// ESC are the form's, never the program's, and ESC gives the focus back to Tal; Enter in a
// field starts again with the numbers, the focus back on the screen.
test('Tal by keyboard: its fields take the keys, ESC closes it, Enter starts with the numbers',
     async () => {
       const page = await watchedPage(browser);
       await open(page, `${httpUrl}?${Query({keys: 'xu'})}`);
       const Read = () => page.evaluate(() => tobul.keyCount);
       const read = await Read();
       await page.focus('#numbers-button');
       await page.keyboard.press('Enter');
       assert.equal(await Focus(page), 'accumulator-field');
       assert.equal(await page.$eval('#numbers-button', (e) => e.getAttribute('aria-expanded')),
                    'true');
       await page.keyboard.type('-3 ');
       await page.keyboard.press('Tab');
       assert.equal(await Focus(page), 'cell8-field');
       await page.keyboard.press('Escape');
       assert.equal(await Shown(page, '#numbers-panel'), false, 'closed by ESC');
       assert.equal(await Focus(page), 'numbers-button');
       assert.equal(await Read(), read, 'neither the digits nor ESC were read');

       await page.keyboard.press('Enter');
       assert.equal(await page.$eval('#accumulator-field', (e) => e.value), '', 'as given: none');
       await page.keyboard.type('-3');
       await page.keyboard.press('Enter');
       await keyWait(page);
       assert.equal(await Focus(page), 'screen');
       assert.equal(await Shown(page, '#numbers-panel'), false);
       await press(page, 'x');
       assert.match((await ScreenText(page))[10], /A {2}1111111111111101/);
       assert.deepEqual(page.problems, []);
       await page.close();
     });

// ---- What a screen reader hears and reads.

test('the menu is heard as it comes, after each arrow and after ESC back, and marked in the ' +
         'screen\'s text, which carries no drawing',
     async () => {
       const cases = [
         ['da', [
           ['x', 'Hovedmenu: Skift Ordre valgt. Venstre og højre pil flytter, Enter vælger.'],
           ['ArrowRight', 'Udfør ordre valgt.'], ['ArrowRight', 'Afslut valgt.'],
           ['ArrowRight', 'Skift Ordre valgt.'], ['ArrowLeft', 'Afslut valgt.'],
           ['s', 'Aktuel ordre: HENT. ↑↓: skifter ordre. ESC: retur til menu.'],
           ['Escape', 'Hovedmenu: Udfør ordre valgt. Venstre og højre pil flytter, Enter vælger.'],
         ], 'Skift Ordre   Udfør ordre (valgt)   Afslut'],
         ['en', [
           ['x', 'Main menu: Select highlighted. The left and right arrows move the highlight, ' +
                     'Enter chooses.'],
           ['ArrowLeft', 'Quit highlighted.'],
         ], 'Select   Execute   Quit (highlighted)'],
       ];
       const drawing = /[\u2500-\u259F\u2800-\u28FF‖≡]/u;
       for (const [lang, steps, bar] of cases) {
         const page = await watchedPage(browser);
         await open(page, `${httpUrl}?lang=${lang}`);
         assert.doesNotMatch((await ScreenText(page)).join('\n'), drawing, 'the title');
         for (const [key, said] of steps) {
           await press(page, key);
           assert.equal(await Spoken(page), said, `${lang}: after ${key}`);
         }
         assert.equal((await ScreenText(page))[2].replace(/ {2,}/g, '   '), bar, `${lang}: row 3`);
         for (const key of [lang === 'da' ? 'u' : 'e', 'Space', 'Space'])
           await press(page, key);
         assert.doesNotMatch((await ScreenText(page)).join('\n'), drawing, 'after two steps');
         assert.deepEqual(page.problems, []);
         await page.close();
       }
     });

// ---- Taps and clicks.

// HNUL with A=0 sets A to 0, GEM stores it in cell 8, and DIV then divides by it: at the last
// key the message of the division by zero waits for any key.
const divisionByZero = 'xs' + '<down>'.repeat(9) + '<up>'.repeat(8) + '<esc>u' +
    '<space>'.repeat(7) + '<esc>s' + '<down>'.repeat(4) + '<esc>u' + '<space>'.repeat(9);

test('a tap or a click on the screen goes on at the title and at "Tryk på en tast", and ' +
         'nowhere else',
     async () => {
       // [where, the moment's keys, whether it goes on there]
       const places = [
         ['the title', '', true],
         ['the division by zero', divisionByZero, true],
         ['the menu', 'x', false],
         ['a step\'s prompt', 'xu', false],
       ];
       for (const how of ['click', 'tap']) {
         const context = await browser.createBrowserContext();
         const page = await watchedPage(context);
         if (how === 'tap')
           await page.setViewport({width: 844, height: 390, hasTouch: true, isMobile: true});
         for (const [where, keys, goesOn] of places) {
           await open(page, `${httpUrl}?${Query({keys})}`);
           if (goesOn) {
             assert.equal(await page.evaluate(() => tobul.anyKey), true, where);
             assert.match((await ScreenText(page)).join('\n'), /TRYK PÅ EN TAST|Tryk på en tast/);
           }
           const box = await (await page.$('#screen')).boundingBox();
           const before = await page.evaluate(() => tobul.keyWaits);
           if (how === 'tap')
             await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
           else
             await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
           if (goesOn) {
             await keyWait(page, before);
             assert.equal(await page.evaluate(() => tobul.keyCount), 1, `${how} at ${where}`);
             assert.doesNotMatch((await ScreenText(page)).join('\n'),
                                 /TRYK PÅ EN TAST|Tryk på en tast/, `${how} at ${where}: gone on`);
           } else {
             assert.deepEqual(await page.evaluate(() => [tobul.keyCount, tobul.keyQueue.length]),
                              [0, 0], `${how} at ${where}`);
           }
         }
         assert.deepEqual(page.problems, []);
         await context.close();
       }
     });

// ---- Links and their notes.

// The notice's box and the title's prompt on row 24 (columns 64 to 78), on the page.
const NoteAndPrompt = (page) => page.evaluate(() => {
  const screen = document.getElementById('screen').getBoundingClientRect();
  const note = document.getElementById('notice').getBoundingClientRect();
  const prompt = {
    left: screen.left + screen.width * 63 / 80,
    right: screen.left + screen.width * 78 / 80,
    top: screen.top + screen.height * 23 / 25,
    bottom: screen.top + screen.height * 24 / 25
  };
  const apart = note.right <= prompt.left || note.left >= prompt.right ||
      note.bottom <= prompt.top || note.top >= prompt.bottom;
  return {apart, note: note.toJSON(), prompt};
});

test('a bad keys is noted by what is wrong and where, above the title\'s prompt', async () => {
  const notes = [
    ['da', 'ab<esc',
     'Parameteren keys i adressen har et "<" uden ">" ved tegn 3; tegnet selv skrives "<lt>". ' +
         'TOBUL starter ved titelskærmen.'],
    ['da', 'xæ€',
     'Parameteren keys i adressen har tegnet "€" ved tegn 3, som ikke er en tast i TOBUL. ' +
         'TOBUL starter ved titelskærmen.'],
    ['en', 'x<' + 'long'.repeat(10) + '>',
     'The parameter keys of the address has an unknown key name, "<longlonglonglonglon…", at ' +
         'character 2. The key names are enter esc space backspace tab up down left right home ' +
         'end pgup pgdn ins del f1 ... f10 ctrl-a ... ctrl-z lt. TOBUL starts at the title ' +
         'screen.'],
    ['en', '<up><esc',
     'The parameter keys of the address has a "<" without a ">" at character 5; the character ' +
         'itself is written "<lt>". TOBUL starts at the title screen.'],
  ];
  for (const [lang, keys, note] of notes) {
    const page = await watchedPage(browser);
    await open(page, `${httpUrl}?${Query({lang, keys})}`);
    assert.equal(await Notice(page), note, keys);
    assert.equal(await page.evaluate(() => tobul.anyKey), true, 'at the title');
    await page.close();
  }
  // The longest note, on a computer and on a phone.
  for (const [width, height, mobile] of [[800, 600, false], [390, 844, true], [844, 390, true]]) {
    const context = await browser.createBrowserContext();
    const page = await watchedPage(context);
    await page.setViewport({width, height, hasTouch: mobile, isMobile: mobile});
    await open(page, `${httpUrl}?${Query({keys: 'x<nosuch>'})}`);
    const placed = await NoteAndPrompt(page);
    assert.ok(placed.apart, `${width}x${height}: ${JSON.stringify(placed)}`);
    await context.close();
  }
});

test('long links: more keys than the journal holds are refused with the limit, the run ' +
         'starts at the title, and Link gives what is shown; an address too long is refused',
     async () => {
       const tooMany = (lang, limit) => lang === 'da' ?
           'Parameteren keys i adressen har flere taster, end et link kan rumme: højst ' + limit +
               '. TOBUL starter ved titelskærmen.' :
           'The parameter keys of the address has more keys than a link can hold: at most ' +
               limit + '. TOBUL starts at the title screen.';
       // From disk: a server refuses such addresses before the page sees them, a service worker
       // that keeps the page does not.
       const cases = [
         ['one key more than the journal holds', Query({keys: 'x'.repeat(32769)}),
          tooMany('da', '32.768')],
         ['far more, in English', Query({lang: 'en', keys: 'x'.repeat(263000)}),
          tooMany('en', '32,768')],
         ['more bytes than a script the journal holds', Query({keys: '<esc>'.repeat(80000)}),
          tooMany('da', '32.768')],
         ['a speed beyond any', Query({speed: '9'.repeat(1000000)}),
          'TOBUL kan ikke starte: parameteren speed i adressen skal være et tal fra 0.25 til 4, ' +
              'ikke "9999999999999999…".'],
         ['a parameter given very often', 'speed=1&'.repeat(100000),
          'TOBUL kan ikke starte: adressen er for lang.'],
       ];
       for (const [what, query, note] of cases) {
         const page = await watchedPage(browser);
         await OpenOrRefused(page, `${fileUrl}?${query}`);
         assert.equal(await Notice(page), note, what);
         if (await page.evaluate(() => tobul.running)) {
           assert.equal(await page.evaluate(() => tobul.anyKey), true, `${what}: the title`);
           assert.equal(await page.$eval('#link-button', (e) => e.disabled), false);
           const link = new URL(await page.evaluate(() => tobul.linkAddress()));
           assert.equal(link.searchParams.get('keys'), '', `${what}: Link gives the title`);
         }
         assert.deepEqual(page.problems, [], what);
         await page.close();
       }

       // As many as the journal holds, each as long as a key's name can be: the moment they lead
       // to, and Link gives them all.
       const page = await watchedPage(browser);
       const keys = 'x' + '<backspace>'.repeat(32766) + 's';
       await open(page, `${fileUrl}?${Query({keys})}`);
       assert.equal(await Shown(page, '#notice'), false);
       assert.ok((await ScreenText(page)).some((row) => /Aktuel ordre: HENT/i.test(row)));
       const link = new URL(await page.evaluate(() => tobul.linkAddress()));
       assert.equal(link.searchParams.get('keys'), keys);
       await page.close();
     });

test('the page without scripts says so in both languages', () => {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const noscript = /<noscript>([^]*)<\/noscript>/.exec(html)[1];
  const paragraphs =
      [...noscript.matchAll(/<p lang="(\w+)">([^<]*)<\/p>/g)].map((m) => [m[1], m[2]]);
  assert.deepEqual(paragraphs.map((p) => p[0]), ['da', 'en']);
  assert.ok(paragraphs.every((p) => /JavaScript/.test(p[1])));
});

test('the English page as an English class reads it: the help, Link\'s note', async () => {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(
      httpUrl, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await watchedPage(context);
  await open(page, `${httpUrl}?lang=en`);
  const help = await page.$eval('#help-body', (e) => e.textContent);
  for (const sentence of ['The title screen: any key goes on; on a touch screen, so does a tap',
                          'Select: ↑ and ↓ step through the instructions; each goes straight ' +
                              'into memory cell 4.',
                          'the data register MDR, the cells 4 to 8 and the address register MAR',
                          'Tab goes from the screen to the buttons below it'])
    assert.ok(help.includes(sentence), sentence);
  assert.doesNotMatch(help, /LDR|LAR|Shift\+Tab goes/);
  await press(page, 'x');
  await page.click('#link-button');
  await page.waitForFunction(() => !document.getElementById('link-panel').hidden);
  assert.equal(await page.$eval('#link-note', (e) => e.textContent),
               'The address of this moment has been copied:');
  await context.close();
});

// ---- axe-core.

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The violations of WCAG 2.0 to 2.2 A and AA and of axe's best practices, as "rule: targets".
// axe's source is evaluated through the browser's debugging protocol, which the page's Content
// Security Policy does not govern, so that the policy stays as it is.
async function Violations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await axe.run(document, {
      runOnly: {
        type: 'tag',
        values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice']
      },
      resultTypes: ['violations']
    });
    return result.violations.map(
        (v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

test('axe-core finds no violation at the title, at a step, with the help open and with Tal\'s ' +
         'form open, in both languages, on a computer and on a phone',
     async () => {
       for (const [lang, run] of [['da', 'u'], ['en', 'e']])
         for (const phone of [false, true]) {
           const context = await browser.createBrowserContext();
           const page = await watchedPage(context);
           if (phone)
             await page.setViewport({width: 390, height: 844, hasTouch: true, isMobile: true});
           await open(page, `${httpUrl}?lang=${lang}`);
           const where = `${lang}${phone ? ', phone' : ''}`;
           assert.deepEqual(await Violations(page), [], `the title, ${where}`);
           for (const key of ['x', run, 'Space']) await press(page, key);
           assert.deepEqual(await Violations(page), [], `a step, ${where}`);
           await page.click('#help-button');
           assert.deepEqual(await Violations(page), [], `the help, ${where}`);
           await page.keyboard.press('Escape');
           await page.click('#numbers-button');
           assert.deepEqual(await Violations(page), [], `Tal's form, ${where}`);
           assert.deepEqual(page.problems, [], where);
           await context.close();
         }
     });

test('axe-core finds no violation with the predict mode on and a question standing, its answer ' +
         'keys shown, on a computer and on a phone',
     async () => {
       for (const [lang, phone] of [['da', false], ['en', true], ['da', true]]) {
         const context = await browser.createBrowserContext();
         const page = await watchedPage(context);
         if (phone)
           await page.setViewport({width: 390, height: 844, hasTouch: true, isMobile: true});
         const run = lang === 'da' ? 'u' : 'e';
         const keysShown = phone ? {} : {'keys-shown': 1};
         await open(page,
                    `${httpUrl}?${Query({lang, predict: 1, keys: `x${run}<space>`, ...keysShown})}`);
         const where = `${lang}${phone ? ', phone' : ''}`;
         assert.equal(await page.evaluate(() => tobul.predict.questionStands), true, where);
         assert.equal(await page.$eval('#answers', (e) => getComputedStyle(e).visibility),
                      'visible', where);
         assert.deepEqual(await Violations(page), [], where);
         assert.deepEqual(page.problems, [], where);
         await context.close();
       }
     });

// ---- The predict mode.

test('predicting, the live region hears the question and its choices as sentences, then the ' +
         'verdict, and at the run\'s end the run\'s tally and the session\'s, in both languages',
     async () => {
       // [lang, the keys to the first question, then each key and what is heard after it; null
       // for a key whose sentences another case shows]
       const cases = [
         ['da', 'xu', [
           ['', 'Gæt: hvad bliver LAR? 1: 110. 2: 4. 3: 12559. 4: 10. Mellemrum: start ' +
                    'instruktion.'],
           ['1', 'Gæt: hvad bliver LDR? 1: 4. 2: 40. 3: 520. 4: 12559. Forkert: LAR blev 4. ' +
                     'Operation bus: P sender til bus, LAR modtager fra bus. Forklaring: ' +
                     'Lageradresse indstillet til at læse ordre. Mellemrum: næste mikrotrin.'],
           ['3', 'Gæt: hvad bliver I? 1: 2573. 2: 4. 3: 520. 4: 10. Rigtigt. Andet: ' +
                     'læseimpuls til lager. Forklaring: Ordren er læst og står nu i LDR.'],
           ['Space', 'Gæt: hvad bliver P? 1: 4. 2: 8. 3: 6. 4: 5. Sprunget over: I blev 520. ' +
                         'Operation bus: LDR sender til bus, I modtager fra bus. Forklaring: ' +
                         'Ordren står nu i I (Instruktionsregister).'],
           ['2', null], ['3', null], ['4', null],
           ['1', 'Rigtigt. 3 af 6 rigtige. Operation bus: LDR sender til bus, A modtager fra ' +
                     'bus. Forklaring: Den hentede celle står nu i A. Ordre slut. Tryk på ESC. ' +
                     'I alt: 3 af 6 rigtige.'],
         ]],
         ['en', 'xe', [
           ['', 'Predict: what will MAR be? 1: 110. 2: 4. 3: 12559. 4: 10. Space bar: start ' +
                    'instruction.'],
           ['1', 'Predict: what will MDR be? 1: 4. 2: 40. 3: 520. 4: 12559. Wrong: MAR became ' +
                     '4. Bus transfer: P sends to bus, MAR loads from bus. Explanation: Memory ' +
                     'address set to read the instruction. Space bar: next micro-step.'],
           ['3', 'Predict: what will I be? 1: 2573. 2: 4. 3: 520. 4: 10. Right. Other: read ' +
                     'pulse to memory. Explanation: The instruction has been read into MDR.'],
           ['Space', 'Predict: what will P be? 1: 4. 2: 8. 3: 6. 4: 5. Skipped: I became 520. ' +
                         'Bus transfer: MDR sends to bus, I loads from bus. Explanation: ' +
                         'Instruction is in I (instruction register).'],
           ['2', null], ['3', null], ['4', null],
           ['1', 'Right. 3 of 6 right. Bus transfer: MDR sends to bus, A loads from bus. ' +
                     'Explanation: The cell\'s value is now in A. Finished. Press ESC. In all: 3 ' +
                     'of 6 right.'],
         ]],
       ];
       for (const [lang, keys, heard] of cases) {
         const page = await watchedPage(browser);
         await open(page, `${httpUrl}?${Query({lang, predict: 1, keys})}`);
         const rows = (await ScreenText(page)).slice(1, 3).map((row) => row.trimEnd());
         assert.deepEqual(rows, [lang === 'da' ? 'Gæt: hvad bliver LAR?' : 'Predict: what will MAR be?',
                                 '1: 110   2: 4   3: 12559   4: 10'], `${lang}: rows 2 and 3`);
         for (const [key, said] of heard) {
           if (key) await press(page, key);
           if (said !== null) assert.equal(await Spoken(page), said, `${lang}: after "${key}"`);
         }
         assert.deepEqual(page.problems, []);
         await page.close();
       }
     });
