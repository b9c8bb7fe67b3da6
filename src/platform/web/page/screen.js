// The screen: the canvas, the program's frame drawn into it where rows changed, the cursor's
// blink, and the focus that gives the program the keys.
'use strict';

(function(page) {
  var screenRows = 25, screenColumns = 80, cursorHidden = 0x2000;
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d');

  // The frame in the program's memory.
  var frame = null;  // {image, width, height, cellWidth, cellHeight}
  var blinkMs = 266, blinkTimer = 0;
  // Asked for less motion, the cursor stays on instead of blinking.
  var still = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)');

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
    var cursor = page.cursor;
    return page.running && cursor && !(cursor.shape & cursorHidden) && cursor.row >= 1 &&
        cursor.row <= screenRows && cursor.column >= 1 && cursor.column <= screenColumns;
  }

  // The cursor covers the scan lines of its shape in the cell's text colour; off, the cell
  // comes back from the frame, which never holds the cursor.
  function DrawCursor(on) {
    var cursor = page.cursor;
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

  // One timer, to the next change of the blink's phase, and only while a cursor blinks.
  page.Blink = function() {
    blinkTimer = 0;
    if (!CursorShown()) {
      if (page.cursorDrawn) DrawCursor(false);
      return;
    }
    if (still && still.matches) {
      if (!page.cursorDrawn) DrawCursor(true);
      return;
    }
    var now = performance.now(), on = Math.floor(now / blinkMs) % 2 === 0;
    if (on !== page.cursorDrawn) DrawCursor(on);
    blinkTimer = setTimeout(page.Blink, blinkMs - (now % blinkMs) + 1);
  };

  page.StopBlink = function() {
    clearTimeout(blinkTimer);
    blinkTimer = 0;
  };
  if (still && still.addEventListener)
    still.addEventListener('change', function() {
      page.StopBlink();
      page.Blink();
    });

  page.present = function(rows, column, row, shape, colour, renderMs) {
    page.StopBlink();
    var cursor = page.cursor;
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
      if (page.shownAt === null) page.shownAt = performance.now();
    }
    page.cursor = {column: column, row: row, shape: shape, colour: colour};
    page.Blink();
  };

  // Sharp pixels need at least one screen pixel for each of the frame's.
  function FitPixels() {
    var shown = canvas.getBoundingClientRect().width * (window.devicePixelRatio || 1);
    canvas.classList.toggle('smooth', frame !== null && shown < frame.width);
  }
  if (window.ResizeObserver) new ResizeObserver(FitPixels).observe(canvas);

  // Quiet, the focus comes without the ring that shows where the keyboard brought it.
  page.FocusScreen = function(quiet) {
    var options = {preventScroll: true};
    if (quiet) options.focusVisible = false;
    canvas.focus(options);
  };
})(tobul);
