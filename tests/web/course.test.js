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
  if (lms) lms.server.close();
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
         // It allows no script or style but the page's own: a new one is refused.
         await page.evaluate(() => {
           window.violations = [];
           document.addEventListener('securitypolicyviolation',
                                     (e) => violations.push(e.violatedDirective));
           const script = document.createElement('script');
           script.textContent = 'window.injected = true;';
           document.body.appendChild(script);
           const style = document.createElement('style');
           style.textContent = 'body { color: red; }';
           document.head.appendChild(style);
         });
         await page.waitForFunction(() => violations.length >= 2 || window.injected)
             .catch(() => {});
         const refused = await page.evaluate(() => ({injected: !!window.injected, violations}));
         assert.deepEqual(
             {injected: refused.injected,
              violations: refused.violations.map((d) => d.replace(/-elem$/, '')).sort()},
             {injected: false, violations: ['script-src', 'style-src']});
         // No manifest, no worker, and nothing may be fetched.
         const served = await page.evaluate(async () => ({
           manifest: document.querySelectorAll('link[rel="manifest"]').length,
           workers: location.protocol === 'http:' ?
               (await navigator.serviceWorker.getRegistrations()).length : 0,
           fetched: await fetch(location.href).then(() => 'fetched', () => 'refused'),
         }));
         assert.deepEqual(served, {manifest: 0, workers: 0, fetched: 'refused'});
         await page.close();

         // Predicting, by the address as on the site.
         const predicting = await watchedPage(browser);
         const link = `${base}?predict=1&keys=xU`;
         await predicting.goto(link);
         await keyWait(predicting);
         await ExpectScreen(predicting, 'xU', 'the first question', ['--predict']);
         await press(predicting, '1');
         await ExpectScreen(predicting, 'xU1', 'answered', ['--predict']);
         ExpectNothingFetched(predicting, link);
         await predicting.close();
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

// ---- The SCORM 1.2 package in a course platform's place: a host page on the server with
// scorm-again's API as window.API, which records every call with its result and the error it
// left, and launches the package's SCO in a frame; what the SCO stored at its end is what the
// next launch starts from, as a platform keeps it.
let lms = null;
async function Lms() {
  if (lms) return lms;
  const root = path.join(work, 'lms');
  fs.mkdirSync(path.join(root, 'package'), {recursive: true});
  execFileSync(cmake, ['-E', 'tar', 'xf', packageZip], {cwd: path.join(root, 'package')});
  fs.copyFileSync(require.resolve('scorm-again/scorm12'), path.join(root, 'scorm12.js'));
  fs.writeFileSync(path.join(root, 'index.html'), [
    '<!DOCTYPE html>', '<html lang="en"><head><meta charset="utf-8"><title>Course</title>',
    '<link rel="icon" href="data:,"><script src="scorm12.js"></script></head>',
    '<body><main></main></body></html>'
  ].join('\n'));
  const launch = fs.readFileSync(path.join(root, 'package', 'imsmanifest.xml'), 'utf8')
                     .match(/<resource [^>]*href="([^"]+)"/)[1];
  lms = {...await serve(root), launch};
  return lms;
}

// Opens the SCO in a frame of the host page with a fresh API holding what the platform kept
// ({suspend_data, lesson_status} or null); resolves to the SCO's frame. faults: the calls that
// fail, each 'refuse' (false, with error 101) or 'throw'; query: the launch's parameters.
async function Launch(host, kept, {faults = {}, query = ''} = {}) {
  const {launch} = await Lms();
  await host.evaluate((kept, launch, faults) => {
    const api = new Scorm12API({logLevel: 5, lmsCommitUrl: false, autocommit: false});
    api.loadFromJSON({
      core: {student_name: 'Ada Student', student_id: 'ada', entry: kept ? 'resume' : 'ab-initio',
             lesson_status: kept ? kept.lesson_status : 'not attempted'},
      suspend_data: kept ? kept.suspend_data : ''
    });
    window.calls = [];
    let refused = false;
    const lastError = api.LMSGetLastError;
    api.LMSGetLastError = () => (refused ? '101' : lastError.call(api));
    for (const name of ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
      const call = api[name];
      api[name] = (...args) => {
        refused = faults[name] === 'refuse';
        if (faults[name] === 'throw') {
          window.calls.push({name, args, result: 'threw'});
          throw new Error('the platform is gone');
        }
        const result = refused ? 'false' : call.apply(api, args);
        window.calls.push({name, args, result, error: api.LMSGetLastError()});
        return result;
      };
    }
    window.API = api;
    const frame = document.createElement('iframe');
    frame.id = 'sco';
    frame.title = 'TOBUL';
    frame.width = 900;
    frame.height = 700;
    frame.src = 'package/' + launch;
    document.querySelector('main').appendChild(frame);
  }, kept, launch + query, faults);
  const frame = await (await host.waitForSelector('#sco')).contentFrame();
  await frame.waitForFunction(() => window.tobul && tobul.waiting === 'key' && tobul.keyWaits > 0);
  return frame;
}
// The frame closed, as a platform closes it when the student leaves; resolves to what the
// platform keeps of it.
async function Close(host) {
  return host.evaluate(() => {
    document.getElementById('sco').remove();
    return {
      suspend_data: window.API.cmi.suspend_data,
      lesson_status: window.API.cmi.core.lesson_status
    };
  });
}
const Calls = (host) => host.evaluate(() => window.calls);
// The last value the SCO set for each element, and the calls that failed.
function Values(calls) {
  const values = {};
  for (const call of calls)
    if (call.name === 'LMSSetValue' && call.result === 'true') values[call.args[0]] = call.args[1];
  return values;
}

// The predict mode's record as the page keeps it at a prompt: the running instance's session
// tally and the entries whose run reached its end.
function Record(answered, right, finished = [], questionStands = false) {
  return {
    on: true, questionStands, choices: [], run: {asked: questionStands ? 1 : 0, answered, right},
    session: {asked: answered, answered, right},
    finished: Array.from({length: 15}, (_, entry) => finished.includes(entry))
  };
}
const Notify = (frame, record, why = 'prompt') => frame.evaluate(
    (record, why) => tobul.predictListeners.forEach((listener) => listener(record, why)),
    record, why);
const allEntries = Array.from({length: 15}, (_, entry) => entry);

test('the gradebook: each answer given counted once through Tilbage, Start igen and a return',
     async () => {
       const {url} = await Lms();
       const host = await watchedPage(browser);
       await host.goto(url);
       let sco = await Launch(host, null);
       let values = Values(await Calls(host));
       assert.equal(values['cmi.core.lesson_status'], undefined, 'nothing before an answer');
       // [what, the record, why, the status and the score then]
       const steps = [
         ['the first prompt', Record(0, 0), 'prompt', undefined, undefined],
         ['a right answer', Record(1, 1, [], true), 'prompt', 'incomplete', '100'],
         ['a wrong one', Record(2, 1, [], true), 'prompt', 'incomplete', '50'],
         ['Tilbage: the replaced instance', Record(2, 1), 'restart', 'incomplete', '50'],
         ['the replayed answer not again', Record(1, 1, [], true), 'prompt', 'incomplete', '50'],
         ['answered again, right', Record(2, 2, [], true), 'prompt', 'incomplete', '67'],
         ['HENT run to its end', Record(2, 2, [2]), 'prompt', 'incomplete', '67'],
         ['Start igen', Record(2, 2, [2]), 'restart', 'incomplete', '67'],
         ['a fresh instance', Record(0, 0), 'prompt', 'incomplete', '67'],
         ['a wrong answer', Record(1, 0, [], true), 'prompt', 'incomplete', '50'],
         // The predict switch: the new instance replays keys that answered nothing before.
         ['the switch', Record(1, 0), 'restart', 'incomplete', '50'],
         ['its replay\'s answers not counted', Record(3, 3), 'prompt', 'incomplete', '50'],
       ];
       for (const [what, record, why, status, score] of steps) {
         await Notify(sco, record, why);
         values = Values(await Calls(host));
         assert.deepEqual([values['cmi.core.lesson_status'], values['cmi.core.score.raw']],
                          [status, score], what);
       }
       let calls = await Calls(host);
       assert.equal(calls.filter((c) => c.name === 'LMSCommit').length, 4,
                    'committed after the run and at each restart');
       let kept = await Close(host);
       calls = await Calls(host);
       values = Values(calls);
       assert.deepEqual(calls[0], {name: 'LMSInitialize', args: [''], result: 'true', error: '0'});
       assert.deepEqual(calls.slice(-2).map((c) => [c.name, c.result]),
                        [['LMSSetValue', 'true'], ['LMSFinish', 'true']], 'finished at pagehide');
       assert.deepEqual(calls.filter((c) => c.error !== '0'), [], 'no call failed');
       assert.equal(values['cmi.core.exit'], 'suspend');
       assert.equal(values['cmi.core.score.min'], '0');
       assert.equal(values['cmi.core.score.max'], '100');
       assert.match(values['cmi.core.session_time'], /^\d{2,4}:[0-5]\d:[0-5]\d\.\d\d$/);
       assert.ok(kept.suspend_data.length < 4096);
       assert.deepEqual(JSON.parse(kept.suspend_data),
                        {v: 1, done: '001000000000000', answered: 4, right: 2});

       // Back the next day: the tally goes on from what was kept, and every entry run to its
       // end completes the lesson.
       sco = await Launch(host, kept);
       for (const [record, status, score] of [[Record(0, 0, allEntries), 'completed', '50'],
                                              [Record(1, 1, allEntries, true), 'completed', '60']]) {
         await Notify(sco, record);
         values = Values(await Calls(host));
         assert.deepEqual([values['cmi.core.lesson_status'], values['cmi.core.score.raw']],
                          [status, score]);
       }
       kept = await Close(host);
       calls = await Calls(host);
       assert.deepEqual(JSON.parse(kept.suspend_data),
                        {v: 1, done: '1'.repeat(15), answered: 5, right: 3});
       assert.deepEqual(calls.filter((c) => c.name === 'LMSGetValue').map((c) => c.args[0]),
                        ['cmi.suspend_data', 'cmi.core.lesson_status'],
                        'the student\'s name never read');
       assert.deepEqual(host.problems, []);
       await host.close();
     });

test('a failing platform never stops the program, and the package without one is the page',
     async () => {
       const {url} = await Lms();
       // [what, the faults, the calls made]
       const cases = [
         ['the start refused', {LMSInitialize: 'refuse'}, ['LMSInitialize']],
         ['every value refused, the commit throwing', {LMSSetValue: 'refuse', LMSCommit: 'throw'},
          ['LMSInitialize', 'LMSGetValue', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']],
       ];
       for (const [what, faults, made] of cases) {
         const host = await watchedPage(browser);
         await host.goto(url);
         const sco = await Launch(host, null, {faults});
         await Notify(sco, Record(0, 0));
         await Notify(sco, Record(1, 1, [4], true));
         await Notify(sco, Record(1, 1, [4]), 'restart');
         // A click at the title goes on, as a key does; then a key of the keyboard.
         await (await sco.$('#screen')).click();
         await keyWait(sco, 1);
         const waits = await sco.evaluate(() => tobul.keyWaits);
         await host.keyboard.press('x');
         await keyWait(sco, waits);
         assert.equal(await sco.evaluate(() => tobul.keyCount), 2, `${what}: the program runs`);
         const failed = await sco.evaluate(() => tobul.lms.failures.map((f) => f.split('(')[0]));
         assert.deepEqual([...new Set(failed)].sort(), Object.keys(faults).sort(), what);
         await Close(host);
         const calls = (await Calls(host)).map((c) => c.name);
         assert.deepEqual([...new Set(calls)], [...new Set(made)], what);
         assert.deepEqual(host.problems, [], what);
         await host.close();
       }

       // What the platform kept and the page did not write: ignored, the tally begun again.
       const strange = [
         'not JSON', '5', 'null', '[]', '{"v":2,"done":"000000000000000","answered":1,"right":1}',
         '{"v":1,"done":["000000000000000"],"answered":1,"right":1}',
         '{"v":1,"done":"00000000000000","answered":1,"right":1}',
         '{"v":1,"done":"000000000000000","answered":1,"right":2}',
         '{"v":1,"done":"000000000000000","answered":-1,"right":0}',
         '{"v":1,"done":"000000000000000","answered":"1","right":0}',
       ];
       for (const suspended of strange) {
         const host = await watchedPage(browser);
         await host.goto(url);
         const sco = await Launch(host, {suspend_data: suspended, lesson_status: 'incomplete'});
         await Notify(sco, Record(1, 1));
         await Notify(sco, Record(2, 1));
         const kept = await Close(host);
         assert.deepEqual(JSON.parse(kept.suspend_data),
                          {v: 1, done: '0'.repeat(15), answered: 2, right: 1}, suspended);
         assert.deepEqual(host.problems, [], suspended);
         await host.close();
       }

       // Opened as it stands, with no platform around it: the page in predict mode.
       const page = await watchedPage(browser);
       const address = `${url}package/${lms.launch}?keys=xU`;
       await page.goto(address);
       await keyWait(page);
       await ExpectScreen(page, 'xU', 'the first question', ['--predict']);
       await press(page, '2');
       await ExpectScreen(page, 'xU2', 'answered', ['--predict']);
       assert.equal(await page.evaluate(() => 'lms' in tobul), false);
       assert.equal(new URL(await page.evaluate(() => tobul.linkAddress())).searchParams.get(
                        'predict'), '1', 'Link carries the mode');
       ExpectNothingFetched(page, address);
       await page.close();
     });

// ---- A student in the course: keys typed into the SCO's frame, answers chosen by their values.

// What the platform's gradebook holds: the status and the score.
const Gradebook = (host) => host.evaluate(
    () => [window.API.cmi.core.lesson_status, window.API.cmi.core.score.raw]);

// A key for the SCO, and the wait until it has taken it and waits for the next.
async function Type(host, sco, key) {
  const before = await sco.evaluate(() => tobul.keyWaits);
  await host.keyboard.press(key);
  await keyWait(sco, before);
}
// HENT's right values, question by question: LAR := P, the read of cell 4, I := LDR, P counted,
// LAR := the address, the read of cell 8, A := LDR.
const hentValues = ['4', '520', '520', '5', '8', '40', '40'];
// Answers the question standing with its right value, or with another.
async function Answer(host, sco, value, right) {
  const {questionStands, choices} = await sco.evaluate(() => tobul.predict);
  assert.ok(questionStands, `a question for ${value}`);
  const choice = right ? choices.indexOf(value) : choices.findIndex((c) => c !== value);
  assert.ok(choice >= 0, `${value} among ${choices}`);
  await Type(host, sco, String(choice + 1));
}
// The space bar until the run is at its end, every question skipped, then ESC.
async function ToTheEnd(host, sco) {
  for (let steps = 0; steps < 20; ++steps) {
    const state = await sco.evaluate(() => tobul.predict);
    if (state.finished[2] && !state.questionStands && state.run.asked === 7) break;
    await Type(host, sco, 'Space');
  }
  await Type(host, sco, 'Escape');
}

test('a student in the course: HENT answered right and wrong, Tilbage, and the tally resumed',
     async () => {
       const {url} = await Lms();
       const host = await watchedPage(browser);
       await host.goto(url);
       let sco = await Launch(host, null, {query: '?speed=4'});
       await (await sco.$('#screen')).click();  // at the title a click goes on, as a key does
       await keyWait(sco, 1);
       await Type(host, sco, 'u');
       await Answer(host, sco, hentValues[0], true);
       await Answer(host, sco, hentValues[1], false);
       assert.deepEqual(await Gradebook(host), ['incomplete', '50']);
       // Tilbage to the second question, answered again, now right: the wrong answer stays.
       await sco.click('#back-button');
       await sco.waitForFunction(() => tobul.waiting === 'key' && tobul.keyWaits > 0);
       assert.deepEqual((await sco.evaluate(() => tobul.predict)).session,
                        {asked: 1, answered: 1, right: 1}, 'the instance rebuilt by its replay');
       await Answer(host, sco, hentValues[1], true);
       await ToTheEnd(host, sco);
       assert.deepEqual(await Gradebook(host), ['incomplete', '67']);
       const calls = await Calls(host);
       assert.ok(calls.filter((c) => c.name === 'LMSCommit').length >= 2,
                 'committed at Tilbage and after the run');
       const kept = await Close(host);
       assert.deepEqual(JSON.parse(kept.suspend_data),
                        {v: 1, done: '001000000000000', answered: 3, right: 2});
       assert.match(Values(await Calls(host))['cmi.core.session_time'],
                    /^\d{2,4}:[0-5]\d:[0-5]\d\.\d\d$/);

       // Back again: the tally goes on.
       sco = await Launch(host, kept, {query: '?speed=4'});
       await (await sco.$('#screen')).click();
       await keyWait(sco, 1);
       await Type(host, sco, 'u');
       assert.deepEqual(await Gradebook(host), ['incomplete', '67'], 'as it was left');
       await Answer(host, sco, hentValues[0], false);
       assert.deepEqual(await Gradebook(host), ['incomplete', '50']);
       const again = await Close(host);
       assert.deepEqual(JSON.parse(again.suspend_data),
                        {v: 1, done: '001000000000000', answered: 4, right: 2});
       assert.deepEqual(host.problems, []);
       await host.close();
     });
