// The page's side of the web device: the canvas, the keys, the cursor's blink, the bell, the
// screen's text for screen readers, the end and the fresh start. The program calls it; it never
// calls into the program, and nothing of it runs while the program waits but the event that
// ends the wait and the cursor's blink.
'use strict';

var tobul = (function() {
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d');
  var screenText = document.getElementById('screen-text');
  var spoken = document.getElementById('spoken');
  var notice = document.getElementById('notice');
  var noticeText = document.getElementById('notice-text');
  var restart = document.getElementById('restart');

  var screenRows = 25, screenColumns = 80, cursorHidden = 0x2000;
  var keyCapacity = 64, flashMs = 100, toneHz = 800, toneMs = 100, rampMs = 5;

  // What the tests and benchmarks read: the page's own signals, never a guess of time.
  var page = {
    running: false,
    waiting: null,  // "key" or "pause" while the program waits
    keyWaits: 0,    // how often the program has waited for a key with none queued
    frames: 0,      // presents that drew rows
    firstFrameAt: 0,
    fullFrame: null,  // the last full frame's times: {renderMs, putMs}
    cursor: null,     // where the program last put the cursor: {column, row, shape, colour}
    exitCode: null,
    keysRead: [],  // the last PC codes the program read, [code, scan]
    bells: {rung: 0, tones: 0, flashes: 0},  // rung at once; a tone or flash when it sounds
    cursorDrawn: false,
    lastPauseMs: null,
  };

  // ---- The canvas: the frame in the program's memory, drawn where rows changed.
  var frame = null;  // {image, width, height, cellWidth, cellHeight}
  var cursor = null, blinkMs = 266, blinkTimer = 0;

  page.open = function(heap, pixels, width, height, cellHeight, cursorBlinkMs) {
    var bytes = new Uint8ClampedArray(heap.buffer, pixels, width * height * 4);
    frame = {
      image: new ImageData(bytes, width, height),
      width: width,
      height: height,
      cellWidth: width / screenColumns,
      cellHeight: cellHeight
    };
    blinkMs = cursorBlinkMs;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    FitPixels();
  };

  function PutRows(first, count) {
    context.putImageData(
        frame.image, 0, 0, 0, first * frame.cellHeight, frame.width, count * frame.cellHeight);
  }

  function CursorLine(shape, y) {
    var start = (shape >> 8) & 0x1F, end = shape & 0x1F;
    return start <= end ? y >= start && y <= end : y >= start || y <= end;
  }

  function CursorShown() {
    return page.running && cursor && !(cursor.shape & cursorHidden) && cursor.row >= 1 &&
        cursor.row <= screenRows && cursor.column >= 1 && cursor.column <= screenColumns;
  }

  // The cursor covers the scan lines of its shape in the cell's text colour; off, the cell
  // comes back from the frame, which never holds the cursor.
  function DrawCursor(on) {
    var x = (cursor.column - 1) * frame.cellWidth, y = (cursor.row - 1) * frame.cellHeight;
    if (on) {
      context.fillStyle = '#' + (cursor.colour | 0x1000000).toString(16).slice(1);
      for (var line = 0; line < frame.cellHeight; ++line)
        if (CursorLine(cursor.shape, line)) context.fillRect(x, y + line, frame.cellWidth, 1);
    } else {
      context.putImageData(frame.image, 0, 0, x, y, frame.cellWidth, frame.cellHeight);
    }
    page.cursorDrawn = on;
    document.dispatchEvent(new CustomEvent('tobul-cursor', {detail: on}));
  }

  // One timer, to the next change of the blink's phase, and only while a cursor shows.
  function Blink() {
    blinkTimer = 0;
    if (!CursorShown()) {
      if (page.cursorDrawn) DrawCursor(false);
      return;
    }
    var now = performance.now(), on = Math.floor(now / blinkMs) % 2 === 0;
    if (on !== page.cursorDrawn) DrawCursor(on);
    blinkTimer = setTimeout(Blink, blinkMs - (now % blinkMs) + 1);
  }

  function StopBlink() {
    clearTimeout(blinkTimer);
    blinkTimer = 0;
  }

  page.present = function(rows, column, row, shape, colour, renderMs) {
    StopBlink();
    if (page.cursorDrawn && cursor && !(rows & (1 << (cursor.row - 1)))) DrawCursor(false);
    var start = performance.now();
    for (var r = 0; r < screenRows;) {  // each run of changed rows at once
      if (!(rows & (1 << r))) {
        ++r;
        continue;
      }
      var first = r;
      while (r < screenRows && rows & (1 << r)) ++r;
      PutRows(first, r - first);
    }
    if (rows) {
      if (page.cursorDrawn && rows & (1 << (cursor.row - 1))) page.cursorDrawn = false;
      if (rows === (1 << screenRows) - 1)
        page.fullFrame = {renderMs: renderMs, putMs: performance.now() - start};
      if (!page.frames++) page.firstFrameAt = performance.now();
    }
    cursor = page.cursor = {column: column, row: row, shape: shape, colour: colour};
    Blink();
  };

  // Sharp pixels need at least one screen pixel for each of the frame's.
  function FitPixels() {
    var shown = canvas.getBoundingClientRect().width * (window.devicePixelRatio || 1);
    canvas.classList.toggle('smooth', frame !== null && shown < frame.width);
  }
  if (window.ResizeObserver) new ResizeObserver(FitPixels).observe(canvas);

  // ---- The keys: each key event as a name of the key notation or as the character it types.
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
    Tab: 'tab',
    ' ': 'space',
  };
  for (var f = 1; f <= 10; ++f) names['F' + f] = 'f' + f;

  // null for a key the program does not take: modifiers alone, dead keys, F11, and the
  // browser's shortcuts with Alt or Meta.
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

  var keys = [], keyWaiter = null;

  function PushKey(text) {
    if (keys.length >= keyCapacity) return;  // a full buffer drops the key, as the PC's does
    keys.push(text);
    if (keyWaiter) {
      var resolve = keyWaiter;
      keyWaiter = null;
      page.waiting = null;
      resolve();
    }
  }

  // Keys go to the program while it runs and nothing else on the page has the focus. Of the
  // Ctrl keys only Ctrl-C is kept from the browser, which it uses to copy.
  window.addEventListener('keydown', function(event) {
    Gesture();
    var focus = document.activeElement;
    if (!page.running || (focus && focus !== canvas && focus !== document.body)) return;
    var text = KeyText(event);
    if (text === null) return;
    if (!/^ctrl-/.test(text) || text === 'ctrl-c') event.preventDefault();
    PushKey(text);
  });
  document.addEventListener('pointerdown', function(event) {
    Gesture();
    if (page.running && event.target !== restart) canvas.focus();
  });

  page.takeKey = function() { return keys.length ? keys.shift() : null; };
  page.waitKey = function() {
    if (keys.length) return Promise.resolve();
    return new Promise(function(resolve) {
      keyWaiter = resolve;
      page.waiting = 'key';
      page.keyWaits++;
    });
  };
  page.keyRead = function(code, scan) {
    page.keysRead.push([code, scan]);
    if (page.keysRead.length > 16) page.keysRead.shift();
  };
  page.sleep = function(ms) {
    page.waiting = 'pause';
    page.lastPauseMs = ms;
    return new Promise(function(resolve) {
      setTimeout(function() {
        page.waiting = null;
        resolve();
      }, ms);
    });
  };

  // ---- The bell: a tone once the page may play sound (after the first key or click), else a
  // flash of the border. The audio context is kept suspended between tones.
  var audio = null, tonesPlaying = 0, flashTimer = 0;

  function Gesture() {
    if (audio || !window.AudioContext) return;
    try {
      audio = new AudioContext();
      audio.suspend();
    } catch (error) {
      audio = null;
    }
  }

  function Flash() {
    page.bells.flashes++;
    document.body.classList.add('flash');
    clearTimeout(flashTimer);
    flashTimer = setTimeout(function() { document.body.classList.remove('flash'); }, flashMs);
  }

  function Tone() {
    if (audio.state !== 'running') return Flash();
    var t = audio.currentTime, end = t + toneMs / 1000, ramp = rampMs / 1000;
    var oscillator = audio.createOscillator(), gain = audio.createGain();
    oscillator.frequency.value = toneHz;
    gain.gain.setValueAtTime(0, t);
    gain.gain.linearRampToValueAtTime(0.25, t + ramp);
    gain.gain.setValueAtTime(0.25, end - ramp);
    gain.gain.linearRampToValueAtTime(0, end);
    oscillator.connect(gain).connect(audio.destination);
    ++tonesPlaying;
    oscillator.onended = function() {
      if (--tonesPlaying === 0) audio.suspend();
    };
    oscillator.start(t);
    oscillator.stop(end);
    page.bells.tones++;
  }

  page.bell = function() {
    page.bells.rung++;
    if (!audio) return Flash();
    audio.resume().then(Tone, Flash);
  };

  // ---- The text for screen readers: the whole screen, and its bottom rows announced.
  page.screenText = function(all, bottom) {
    screenText.textContent = all;
    if (bottom !== null && bottom !== spoken.textContent) spoken.textContent = bottom;
  };

  // ---- The end: the last screen stays, the keys go back to the browser, a fresh start waits.
  page.ended = function(exitCode) {
    page.running = false;
    page.waiting = null;
    page.exitCode = exitCode;
    StopBlink();
    Blink();  // takes the cursor off
    noticeText.textContent = 'TOBUL er afsluttet.';
    restart.hidden = false;
    notice.hidden = false;
    restart.focus();
  };

  page.refused = function(reason) {
    page.running = false;
    noticeText.textContent = 'TOBUL kan ikke starte: ' + reason;
    notice.hidden = false;
  };

  // The program, started from its factory; a start again is a fresh instance. The address's
  // screen-type and speed go to the program's option parser, which also refuses bad ones.
  var programArguments = [];
  var address = new URLSearchParams(location.search);
  ['screen-type', 'speed'].forEach(function(name) {
    if (address.has(name)) programArguments.push('--' + name, address.get(name));
  });

  page.start = function() {
    keys.length = 0;
    keyWaiter = null;
    cursor = page.cursor = null;
    page.cursorDrawn = false;
    page.exitCode = null;
    page.keyWaits = 0;
    page.running = true;
    notice.hidden = true;
    restart.hidden = true;
    canvas.focus();
    return createTobul({page: page, arguments: programArguments.slice()}).catch(function(error) {
      page.running = false;
      page.refused(String(error));
    });
  };

  restart.addEventListener('click', function() { page.start(); });

  page.start();
  return page;
})();
