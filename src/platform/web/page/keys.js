// The keyboard's keys: each key event as a name of the key notation or as the character it
// types, queued for the program, which reads and waits for them.
'use strict';

(function(page) {
  var keyCapacity = 64;
  var canvas = document.getElementById('screen');

  var names = {
    ArrowUp: 'up',
    ArrowDown: 'down',
    ArrowLeft: 'left',
    ArrowRight: 'right',
    Home: 'home',
    End: 'end',
    PageUp: 'pgup',
    PageDown: 'pgdn',
    Insert: 'ins',
    Delete: 'del',
    Enter: 'enter',
    Escape: 'esc',
    Backspace: 'backspace',
    ' ': 'space',
  };
  for (var f = 1; f <= 10; ++f) names['F' + f] = 'f' + f;

  // null for a key the program does not take: modifiers alone, dead keys, F11, the browser's
  // shortcuts with Alt or Meta, and Tab, which no place of the program reads: it moves the
  // focus as on any page, out of the screen and out of a frame the page is in.
  function KeyText(event) {
    if (event.isComposing || event.key === 'Dead' || event.key === 'Process') return null;
    var altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (event.ctrlKey && !event.altKey && !event.metaKey) {
      var letter =
          /^[a-zA-Z]$/.test(event.key) ? event.key : (/^Key([A-Z])$/.exec(event.code) || [])[1];
      return letter ? 'ctrl-' + letter.toLowerCase() : null;
    }
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return null;
    if (Object.prototype.hasOwnProperty.call(names, event.key)) return names[event.key];
    return Array.from(event.key).length === 1 ? event.key : null;
  }

  var keys = page.keyQueue, keyWaiter = null, sleepTimer = 0;

  page.PushKey = function(text) {
    // A full buffer drops the key, as the PC's does.
    if (!page.running || keys.length >= keyCapacity) return;
    keys.push(text);
    if (keyWaiter) {
      var resolve = keyWaiter;
      keyWaiter = null;
      page.waiting = null;
      resolve();
    }
  };

  // A fresh start: the queued keys, the wait for one and the pause of the instance it
  // replaces are dropped.
  page.ForgetKeys = function() {
    clearTimeout(sleepTimer);
    keys.length = 0;
    keyWaiter = null;
  };

  function OnScreen(element) {
    return !element || element === canvas || element === document.body;
  }

  // Keys go to the program while it runs, nothing else on the page has the focus and the help
  // is not open. Of the Ctrl keys only Ctrl-C is kept from the browser, which it uses to copy.
  window.addEventListener('keydown', function(event) {
    page.Gesture();
    if (!page.running || !OnScreen(document.activeElement) || page.HelpShown()) return;
    var text = KeyText(event);
    if (text === null) return;
    if (!/^ctrl-/.test(text) || text === 'ctrl-c') event.preventDefault();
    page.PushKey(text);
  });

  page.takeKey = function() { return keys.length ? keys.shift() : null; };
  page.waitKey = function() {
    if (keys.length) return Promise.resolve();
    page.keyWaitAt = performance.now();
    return new Promise(function(resolve) {
      keyWaiter = resolve;
      page.waiting = 'key';
      page.keyWaits++;
    });
  };
  page.keyRead = function(code, scan) {
    var journal = page.journal;
    page.keyCount++;
    page.anyKey = false;
    page.HideNote();
    page.QuestionTaken();
    if (journal.back >= 0 || journal.keys > 0) journal.back = journal.keys;
    page.UpdateMoment();
    page.keysRead.push([code, scan]);
    if (page.keysRead.length > 16) page.keysRead.shift();
  };
  page.sleep = function(ms) {
    page.waiting = 'pause';
    page.lastPauseMs = ms;
    return new Promise(function(resolve) {
      sleepTimer = setTimeout(function() {
        page.waiting = null;
        resolve();
      }, ms);
    });
  };
})(tobul);
