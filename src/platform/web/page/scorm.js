// The SCORM package's page: the page in predict mode, and the course's gradebook. Where a course
// platform gives the page a SCORM 1.2 run-time's API, the predict mode's answers, the entries
// run to their end and the time spent go to it; without one the page runs as ever. Only the
// package's page holds this file.
'use strict';

(function(page) {
  // The page at ?predict=1 unless its address says otherwise (a platform may launch it with
  // parameters of its own): the address gets the parameter before any part of the page reads
  // it, so that the program's arguments, Gæt and Link all see the mode on.
  var address = new URLSearchParams(location.search);
  if (!address.has('predict')) {
    address.set('predict', '1');
    try {
      history.replaceState(history.state, '', '?' + address.toString() + location.hash);
    } catch (error) {}  // a sandboxed frame may refuse it: the page then opens without the mode
  }

  var entryCount = 15;
  // The run-time's own search: up the window's parents, then its opener's (or, for a page
  // framed in a window that was opened, the top window's opener's), at most seven steps each.
  // A window of another origin cannot be looked into, and ends the search.
  function FindIn(win) {
    try {
      for (var steps = 0; win; ++steps) {
        if (win.API) return win.API;
        if (steps === 7 || !win.parent || win.parent === win) return null;
        win = win.parent;
      }
    } catch (error) {}
    return null;
  }
  function Opener() {
    try {
      return window.opener || window.top.opener || null;
    } catch (error) {
      return null;
    }
  }
  var api = FindIn(window) || FindIn(Opener());
  if (!api) return;

  // Every call's result checked with LMSGetLastError; a call that fails, or throws, is noted
  // and the program goes on. tobul.lms, for the tests: whether the session is open and has
  // finished, the last failures, the commits made and the tally.
  var lms = page.lms = {open: false, finished: false, failures: [], commits: 0, tally: null};
  function Call(name, argument, value) {
    var result, code;
    try {
      result = value === undefined ? api[name](argument) : api[name](argument, value);
      code = String(api.LMSGetLastError());
    } catch (error) {
      code = 'threw ' + error;
    }
    var text = result === undefined || result === null ? '' : String(result);
    var failed = code !== '0' || (name !== 'LMSGetValue' && text !== 'true');
    if (failed) {
      lms.failures.push(name + '(' + argument + '): ' + code);
      if (lms.failures.length > 20) lms.failures.shift();
      return null;
    }
    return text;
  }
  if (Call('LMSInitialize', '') === null) return;
  lms.open = true;
  var openedAt = Date.now();

  // What the gradebook holds: every answer the student gave once (answered, right) and the
  // entries whose run reached its end in predict mode. suspend_data keeps them for the next
  // launch as a few dozen characters, however long the session.
  var tally = {answered: 0, right: 0};
  var done = [];
  for (var i = 0; i < entryCount; ++i) done.push(false);
  function Count(value) {
    return typeof value === 'number' && value >= 0 && value % 1 === 0 &&
           value <= Number.MAX_SAFE_INTEGER;
  }
  function Resume(text) {
    var saved;
    try {
      saved = JSON.parse(text);
    } catch (error) {
      return;
    }
    if (!saved || saved.v !== 1 || !Count(saved.answered) || !Count(saved.right) ||
        saved.right > saved.answered || typeof saved.done !== 'string' ||
        !/^[01]{15}$/.test(saved.done))
      return;
    tally = {answered: saved.answered, right: saved.right};
    done = saved.done.split('').map(function(bit) { return bit === '1'; });
  }
  Resume(Call('LMSGetValue', 'cmi.suspend_data') || '');
  var statusAtStart = Call('LMSGetValue', 'cmi.core.lesson_status') || '';
  lms.tally = tally;

  function SuspendData() {
    return JSON.stringify({
      v: 1,
      done: done.map(function(entry) { return entry ? '1' : '0'; }).join(''),
      answered: tally.answered,
      right: tally.right
    });
  }
  // CMITimespan: HHHH:MM:SS.SS, the hours in two to four digits.
  function Timespan(ms) {
    var centis = Math.min(Math.max(Math.round(ms / 10), 0), 9999 * 360000 + 359999);
    var Two = function(n) { return (n < 10 ? '0' : '') + n; };
    var hours = Math.floor(centis / 360000), minutes = Math.floor(centis / 6000) % 60;
    var seconds = Math.floor(centis / 100) % 60;
    return Two(hours) + ':' + Two(minutes) + ':' + Two(seconds) + '.' + Two(centis % 100);
  }

  // Each value set only when it has changed; the status never goes back from what the
  // platform has already recorded as complete.
  var sent = {};
  function SetValue(element, value) {
    if (sent[element] === value) return;
    if (Call('LMSSetValue', element, value) !== null) sent[element] = value;
  }
  var unsaved = false;
  function Report() {
    var allDone = done.every(Boolean);
    var begun = tally.answered > 0 || done.some(Boolean);
    var finalStatus = /^(completed|passed)$/.test(statusAtStart);
    if (allDone && !finalStatus)
      SetValue('cmi.core.lesson_status', 'completed');
    else if (begun && !finalStatus && !/^(incomplete|failed)$/.test(statusAtStart))
      SetValue('cmi.core.lesson_status', 'incomplete');
    if (tally.answered > 0) {
      SetValue('cmi.core.score.min', '0');
      SetValue('cmi.core.score.max', '100');
      SetValue('cmi.core.score.raw', String(Math.round(100 * tally.right / tally.answered)));
    }
    var data = SuspendData();
    if (data !== sent['cmi.suspend_data']) unsaved = true;
    SetValue('cmi.suspend_data', data);
  }
  function Commit() {
    if (lms.finished) return;
    Report();
    SetValue('cmi.core.session_time', Timespan(Date.now() - openedAt));
    if (Call('LMSCommit', '') !== null) {
      ++lms.commits;
      unsaved = false;
    }
  }

  // The running instance's session as last seen. A fresh instance (Start igen, Tilbage, a
  // switch) rebuilds its tally from the keys it replays: those answers were counted when they
  // were given, so its first prompt is only where the counting starts again.
  var seen = null;
  function Take(predict) {
    var session = predict.session;
    if (seen) {
      var answered = session.answered - seen.answered, right = session.right - seen.right;
      if (answered > 0) {
        tally.answered += answered;
        tally.right += Math.min(Math.max(right, 0), answered);
      }
    }
    seen = {answered: session.answered, right: session.right};
    var finished = false;
    predict.finished.forEach(function(entry, index) {
      if (entry && !done[index]) done[index] = finished = true;
    });
    return finished;
  }
  page.predictListeners.push(function(predict, why) {
    if (lms.finished) return;
    var finished = Take(predict);
    if (why === 'restart') {
      seen = null;
      return Commit();
    }
    // A run that reached its end, or one left by ESC with answers unsaved.
    var key = page.keysRead[page.keysRead.length - 1];
    if (finished || (unsaved && key && key[0] === 27))
      Commit();
    else
      Report();
  });

  // The page left: the last values, kept for the next launch, and the session closed.
  window.addEventListener('pagehide', function() {
    if (lms.finished) return;
    Commit();
    SetValue('cmi.core.exit', 'suspend');
    lms.finished = true;
    Call('LMSFinish', '');
  });
})(tobul);
