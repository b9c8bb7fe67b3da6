// The page's side of the web device: its words in each language, the canvas, the keys (the
// keyboard's and the on-screen ones), the cursor's blink, the bell, what screen readers read
// and hear, the bar and the help, the language switch, the end and the fresh start, the
// installed page's worker. The program calls it; it never
// calls into the program, and nothing of it runs while the program waits but the event that
// ends the wait and the cursor's blink.
'use strict';

var tobul = (function() {
  // ---- The page's own words, one table for each language under the name that the address's
  // lang and the program's --lang give it; a language is one more table and one more name in
  // the list below. Each table also has the letters that the program's menu and quit dialog
  // take in that language, for the on-screen keys and for the language switch.
  var texts = {
    da: {
      name: 'Dansk',  // on the switch to this language, in this language
      title: 'TOBUL – mikromaskinen',
      description: 'TOBUL: se en maskinordre blive udført i CPU\'en på en lille ' +
          'lagerprogrammeret computer, ét mikrotrin ad gangen. Virker i browseren, også uden net.',
      screen: 'TOBUL, mikromaskinens skærm. Teksten står efter den.',
      bar: 'Knapper',
      helpButton: '?',
      help: 'Hjælp',
      keysButton: 'Taster',
      keys: 'Skærmtaster',
      keyCaps: {
        esc: 'ESC', up: '↑', enter: 'Enter', left: '←', down: '↓', right: '→', space: 'MELLEMRUM'
      },
      keyNames: {
        up: 'Pil op', left: 'Pil venstre', down: 'Pil ned', right: 'Pil højre', space: 'Mellemrum'
      },
      // The first letters of the menu's items, in their order, and the quit dialog's yes and
      // no: the on-screen keys' letters.
      menuLetters: 'SUA',
      quitLetters: 'JN',
      turn: 'Vend enheden for en større skærm.',
      close: 'Luk',
      helpTitle: 'Sådan bruges TOBUL',
      helpSections: [
        {
          title: 'Tasterne',
          lines: [
            'Titelskærmen: en vilkårlig tast går videre, på en berøringsskærm også et tryk på ' +
                'skærmen.',
            'HOVEDMENU: ← og → flytter markeringen, Enter vælger. S, U og A vælger Skift Ordre, ' +
                'Udfør ordre og Afslut med det samme; ESC vælger Afslut.',
            'Skift Ordre: ↑ og ↓ skifter ordren, som straks står i lagercelle 4. ESC går ' +
                'tilbage til menuen.',
            'Udfør ordre: MELLEMRUM starter ordren og udfører derefter ét mikrotrin ad gangen; ' +
                'ESC afbryder. Efter Ordre slut kun ESC.',
            'Afslut: J (eller Y) afslutter TOBUL, N går tilbage til menuen.',
            'Shift+Tab går fra skærmen til knapperne under den, Tab fra den sidste knap ' +
                'tilbage til skærmen. Taster viser og skjuler skærmtasterne.',
            'Link kopierer adressen til det øjeblik, der vises; Tilbage går et trin tilbage, ' +
                'og MELLEMRUM viser det så igen; Start igen begynder forfra.',
            'English starter igen ved det samme øjeblik på engelsk.'
          ]
        },
        {
          title: 'Skærmens ord',
          lines: [
            'OPERATION BUS: overførslen på bussen, hvem der sender, og hvem der modtager. ' +
                'ANDET: trinnets styreimpuls. FORKLARING: hvad trinnet gjorde.',
            'CPU\'en: X og Y er ALU\'ens operander, A akkumulatoren, P adressen på næste ' +
                'ordre og I instruktionsregistret. LAGER: lageret med dataregistret LDR, ' +
                'cellerne 4 til 8 og adresseregistret LAR.',
            'Hver lampe er en bit, den højeste til venstre; en tændt lampe er et 1-tal.',
            'En skærmlæser finder skærmens tekst på siden og hører hvert trin, når det er færdigt.'
          ]
        }
      ],
      ended: 'TOBUL er afsluttet.',
      restart: 'Start igen',
      link: 'Link',
      back: 'Tilbage',
      linkCopied: 'Adressen til dette øjeblik er kopieret:',
      linkShown: 'Adressen til dette øjeblik (kopiér den herfra):',
      keysLeft: ['1 tast efter programmets afslutning blev ikke brugt.',
                 '{count} taster efter programmets afslutning blev ikke brugt.'],
      // Why the address's moment (keys and t) cannot be shown; the program starts at the title.
      momentNotes: {
        badKeys: 'Parameteren keys i adressen kan ikke læses fra "{rest}". TOBUL starter ved ' +
            'titelskærmen.',
        badTime: 'Parameteren t i adressen skal være et klokkeslæt med otte cifre, TTMMSSHH, ' +
            'ikke "{value}". TOBUL starter ved titelskærmen.',
        givenTwice: 'Parameteren {parameter} står to gange i adressen med forskellige værdier, ' +
            'først "{value}" og så "{otherValue}". TOBUL starter ved titelskærmen.'
      },
      cannotStart: 'TOBUL kan ikke starte: ',
      // Why the address's parameters were refused, by the kind of refusal.
      refusals: {
        badValue: {
          'screen-type': 'parameteren screen-type i adressen skal være 0, 1, 2 eller 3, ikke ' +
              '"{value}".',
          speed: 'parameteren speed i adressen skal være et tal fra 0.25 til 4, ikke "{value}".',
          lang: 'parameteren lang i adressen skal være {languages}, ikke "{value}".'
        },
        givenTwice: 'parameteren {option} står to gange i adressen med forskellige værdier, ' +
            'først "{otherValue}" og så "{value}".'
      },
      or: 'eller',  // before the last of a list: "da eller en"
      notLoaded: 'programmet (tobul.js) kunne ikke hentes.'
    },
    en: {
      name: 'English',
      title: 'TOBUL – the micro machine',
      description: 'TOBUL: watch a machine instruction run inside the CPU of a tiny ' +
          'stored-program computer, one micro-step at a time. Works in the browser, offline too.',
      screen: 'TOBUL, the micro machine\'s screen. Its text follows it.',
      bar: 'Buttons',
      helpButton: '?',
      help: 'Help',
      keysButton: 'Keys',
      keys: 'On-screen keys',
      keyCaps: {
        esc: 'ESC', up: '↑', enter: 'Enter', left: '←', down: '↓', right: '→', space: 'SPACE'
      },
      keyNames: {
        up: 'Up arrow', left: 'Left arrow', down: 'Down arrow', right: 'Right arrow',
        space: 'Space bar'
      },
      menuLetters: 'SEQ',
      quitLetters: 'YN',
      turn: 'Turn the device for a larger screen.',
      close: 'Close',
      helpTitle: 'How to use TOBUL',
      helpSections: [
        {
          title: 'The keys',
          lines: [
            'The title screen: any key goes on, on a touch screen a tap on the screen too.',
            'MAIN MENU: ← and → move the highlight, Enter chooses. S, E and Q choose Select, ' +
                'Execute and Quit at once; ESC chooses Quit.',
            'Select: ↑ and ↓ change the instruction, which is at once in memory cell 4. ESC ' +
                'goes back to the menu.',
            'Execute: SPACE starts the instruction and then runs one micro-step at a time; ESC ' +
                'stops it. After Finished only ESC.',
            'Quit: Y (or J) quits TOBUL, N goes back to the menu.',
            'Shift+Tab goes from the screen to the buttons below it, Tab from the last button ' +
                'back to the screen. Keys shows and hides the on-screen keys.',
            'Link copies the address of the moment on show; Back goes one step back, and SPACE ' +
                'then shows it again; Restart begins anew.',
            'Dansk starts again at the same moment in Danish.'
          ]
        },
        {
          title: 'The screen\'s words',
          lines: [
            'BUS TRANSFER: the transfer on the bus, who sends and who loads. OTHER: the ' +
                'step\'s control pulse. EXPLANATION: what the step did.',
            'The CPU: X and Y are the ALU\'s operands, A the accumulator, P the address of the ' +
                'next instruction and I the instruction register. RAM: the memory, with the ' +
                'data register LDR, the cells 4 to 8 and the address register LAR.',
            'Each lamp is a bit, the highest on the left; a lit lamp is a 1.',
            'A screen reader finds the screen\'s text on the page and hears each step when it ' +
                'is done.'
          ]
        }
      ],
      ended: 'TOBUL has ended.',
      restart: 'Restart',
      link: 'Link',
      back: 'Back',
      linkCopied: 'The address of this moment is copied:',
      linkShown: 'The address of this moment (copy it from here):',
      keysLeft: ['1 key after the program\'s end was not used.',
                 '{count} keys after the program\'s end were not used.'],
      momentNotes: {
        badKeys: 'The parameter keys of the address cannot be read from "{rest}". TOBUL starts ' +
            'at the title screen.',
        badTime: 'The parameter t of the address must be a time of day of eight digits, ' +
            'HHMMSSCC, not "{value}". TOBUL starts at the title screen.',
        givenTwice: 'The parameter {parameter} is in the address twice with different values, ' +
            'first "{value}" and then "{otherValue}". TOBUL starts at the title screen.'
      },
      cannotStart: 'TOBUL cannot start: ',
      refusals: {
        badValue: {
          'screen-type': 'the parameter screen-type of the address must be 0, 1, 2 or 3, not ' +
              '"{value}".',
          speed: 'the parameter speed of the address must be a number from 0.25 to 4, not ' +
              '"{value}".',
          lang: 'the parameter lang of the address must be {languages}, not "{value}".'
        },
        givenTwice: 'the parameter {option} is in the address twice with different values, ' +
            'first "{otherValue}" and then "{value}".'
      },
      or: 'or',
      notLoaded: 'the program (tobul.js) could not be loaded.'
    }
  };
  var languages = ['da', 'en'];  // the first is the default

  // The language of that name, or null: only a name of the list, never another property.
  function KnownLanguage(name) { return languages.indexOf(name) >= 0 ? name : null; }

  // The address's language where the page has its words, else the default; the program is
  // given the address's lang as it stands and refuses a name it does not know.
  var language = KnownLanguage(new URLSearchParams(location.search).get('lang')) || languages[0];
  var words = texts[language];

  function NextLanguage() {
    return languages[(languages.indexOf(language) + 1) % languages.length];
  }

  // Names as a list to read: "da eller en", "da, de eller en".
  function ListOf(names) {
    if (names.length < 2) return names.join('');
    return names.slice(0, -1).join(', ') + ' ' + words.or + ' ' + names[names.length - 1];
  }

  // Fills a text's {name} places.
  function Fill(text, values) {
    return text.replace(/\{(\w+)\}/g, function(all, name) { return values[name]; });
  }

  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d');
  var screenText = document.getElementById('screen-text');
  var spoken = document.getElementById('spoken');
  var notice = document.getElementById('notice');
  var noticeText = document.getElementById('notice-text');
  var restart = document.getElementById('restart');
  var bar = document.getElementById('bar');
  var keyPad = document.getElementById('keys');
  var keysButton = document.getElementById('keys-button');
  var turn = document.getElementById('turn');
  var help = document.getElementById('help');
  var helpButton = document.getElementById('help-button');

  // Every element's words from the table: data-text its text, data-label its label; the
  // on-screen letters, and the switch, named in its language.
  var langButton = document.getElementById('lang-button');
  function ApplyWords() {
    document.documentElement.lang = language;
    document.title = words.title;
    document.querySelector('meta[name="description"]').content = words.description;
    document.querySelectorAll('[data-text]').forEach(function(element) {
      element.textContent = words[element.dataset.text];
    });
    document.querySelectorAll('[data-label]').forEach(function(element) {
      element.setAttribute('aria-label', words[element.dataset.label]);
    });
    var letters = words.menuLetters + words.quitLetters;
    keyPad.querySelectorAll('button.letter').forEach(function(button, i) {
      button.dataset.key = letters[i].toLowerCase();
    });
    keyPad.querySelectorAll('button').forEach(function(button) {
      var key = button.dataset.key;
      button.textContent = words.keyCaps[key] || key.toUpperCase();
      if (words.keyNames[key])
        button.setAttribute('aria-label', words.keyNames[key]);
      else
        button.removeAttribute('aria-label');
    });
    var next = NextLanguage();
    langButton.textContent = texts[next].name;
    langButton.lang = next;
    var body = document.getElementById('help-body');
    body.textContent = '';
    words.helpSections.forEach(function(section) {
      var heading = document.createElement('h3'), list = document.createElement('ul');
      heading.textContent = section.title;
      section.lines.forEach(function(line) {
        var item = document.createElement('li');
        item.textContent = line;
        list.appendChild(item);
      });
      body.appendChild(heading);
      body.appendChild(list);
    });
  }
  ApplyWords();

  var screenRows = 25, screenColumns = 80, cursorHidden = 0x2000;
  var keyCapacity = 64, flashMs = 100, toneHz = 800, toneMs = 100, rampMs = 5;

  // What the tests and benchmarks read: the page's own signals, never a guess of time.
  var page = {
    running: false,
    waiting: null,  // "key" or "pause" while the program waits
    keyWaits: 0,    // how often the program has waited for a key with none queued
    keyCount: 0,    // keys the program has read
    frames: 0,      // presents that drew rows
    firstFrameAt: 0,
    startedAt: 0,    // when the running instance was started
    shownAt: null,   // when it first drew (after the keys it replayed)
    keyWaitAt: 0,    // when the program last began to wait for a key
    fullFrame: null,  // the last full frame's times: {renderMs, putMs}
    cursor: null,     // where the program last put the cursor: {column, row, shape, colour}
    exitCode: null,
    keysRead: [],  // the last PC codes the program read, [code, scan]
    bells: {rung: 0, tones: 0, flashes: 0},  // rung at once; a tone or flash when it sounds
    cursorDrawn: false,
    lastPauseMs: null,
    languages: languages,  // the names the page has words for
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
      if (page.shownAt === null) page.shownAt = performance.now();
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
    // A full buffer drops the key, as the PC's does.
    if (!page.running || keys.length >= keyCapacity) return;
    keys.push(text);
    if (keyWaiter) {
      var resolve = keyWaiter;
      keyWaiter = null;
      page.waiting = null;
      resolve();
    }
  }

  function FocusScreen() { canvas.focus({preventScroll: true}); }

  function OnScreen(element) {
    return !element || element === canvas || element === document.body;
  }

  function BarShown() { return !document.body.classList.contains('no-bar'); }

  function LastBarButton() {
    var shown = Array.prototype.filter.call(
        bar.querySelectorAll('button'), function(button) { return !button.hidden; });
    return shown[shown.length - 1];
  }

  // Shift+Tab, which no place of the program gives a meaning, leaves the screen for the bar
  // (or, without one, for the browser); Tab from the bar's last button comes back.
  function MovesFocus(event, focus) {
    if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return false;
    if (event.shiftKey && OnScreen(focus)) {
      if (BarShown()) {
        event.preventDefault();
        LastBarButton().focus();
      }
      return true;
    }
    if (!event.shiftKey && BarShown() && focus === LastBarButton()) {
      event.preventDefault();
      FocusScreen();
      return true;
    }
    return false;
  }

  // Keys go to the program while it runs and nothing else on the page has the focus. Of the
  // Ctrl keys only Ctrl-C is kept from the browser, which it uses to copy.
  window.addEventListener('keydown', function(event) {
    Gesture();
    var focus = document.activeElement;
    if (MovesFocus(event, focus)) return;
    if (event.key === 'Escape' && help.contains(focus)) return ShowHelp(false, true);
    if (!page.running || !OnScreen(focus)) return;
    var text = KeyText(event);
    if (text === null) return;
    if (!/^ctrl-/.test(text) || text === 'ctrl-c') event.preventDefault();
    PushKey(text);
  });

  // ---- Touch and clicks. A tap is a press and a release of the main button or a finger that
  // hardly moved between them, so that a swipe is none. A tap on an on-screen key sends what
  // its key sends; a touch on the screen at the title goes on, as a key does there; a tap after
  // the end (one that began after it) starts again; the first touch brings the on-screen keys.
  var tapSlop = 12, press = null, touchSeen = false;
  var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;

  function Ended() { return !page.running && page.exitCode !== null; }
  function InControls(target) {
    return !!target.closest('#bar, #help, #link-panel, #restart');
  }

  document.addEventListener('pointerdown', function(event) {
    Gesture();
    press = event.button !== 0 ? null : {
      id: event.pointerId,
      x: event.clientX,
      y: event.clientY,
      target: event.target,
      type: event.pointerType,
      afterEnd: Ended()
    };
    if (event.pointerType === 'touch' && !touchSeen) {
      touchSeen = true;
      if (event.target !== keysButton) ShowKeys(true);
    }
    if (page.running && !InControls(event.target)) FocusScreen();
  });
  document.addEventListener('pointercancel', function() { press = null; });
  document.addEventListener('pointerup', function(event) {
    var tap = press;
    press = null;
    if (!tap || tap.id !== event.pointerId ||
        Math.hypot(event.clientX - tap.x, event.clientY - tap.y) > tapSlop)
      return;
    var key = tap.target.closest('#keys button');
    if (tap.afterEnd && Ended() && !InControls(tap.target)) {
      page.start();
    } else if (key) {
      PushKey(key.dataset.key);
      FocusScreen();
    } else if (tap.target === canvas && tap.type === 'touch' && page.running &&
               journal.keys === 0 && page.keyCount === 0 && !keys.length) {
      PushKey('space');
    }
  });

  // A press on an on-screen key keeps the focus where it is and shows until the release.
  keyPad.addEventListener('pointerdown', function(event) {
    var button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    button.classList.add('pressed');
  });
  ['pointerup', 'pointercancel', 'pointerout'].forEach(function(type) {
    keyPad.addEventListener(type, function(event) {
      var button = event.target.closest('button');
      if (button) button.classList.remove('pressed');
    });
  });
  // Pressed without a pointer: by an assistive technology.
  keyPad.addEventListener('click', function(event) {
    var button = event.target.closest('button');
    if (button && event.detail === 0) PushKey(button.dataset.key);
  });

  function ShowKeys(on) {
    keyPad.hidden = !on;
    keysButton.setAttribute('aria-pressed', String(on));
    document.body.classList.toggle('keys-shown', on);
    turn.hidden = !(on && (coarse || touchSeen));
  }
  if (coarse) ShowKeys(true);

  // ---- The bar. A click gives the screen the focus back; from the keyboard it stays.
  function ShowHelp(on, fromKeyboard) {
    help.hidden = !on;
    helpButton.setAttribute('aria-expanded', String(on));
    if (!on && fromKeyboard) helpButton.focus();
  }
  function BarButton(button, action) {
    button.addEventListener('click', function(event) {
      action(event.detail === 0);
      if (event.detail > 0) FocusScreen();
    });
  }
  BarButton(helpButton, function() { ShowHelp(help.hidden); });
  BarButton(document.getElementById('help-close'), function(fromKeyboard) {
    ShowHelp(false, fromKeyboard);
  });
  BarButton(keysButton, function() { ShowKeys(keyPad.hidden); });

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
    page.keyCount++;
    if (noteShown) notice.hidden = true, noteShown = false;
    if (journal.back >= 0 || journal.keys > 0) journal.back = journal.keys;
    UpdateMoment();
    page.keysRead.push([code, scan]);
    if (page.keysRead.length > 16) page.keysRead.shift();
  };
  var sleepTimer = 0;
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

  // ---- For screen readers: the whole screen's text, and at a prompt what they have not heard.
  page.screenText = function(all) { screenText.textContent = all; };
  page.announce = function(text) { spoken.textContent = text; };

  // ---- The end: the last screen stays, the keys go back to the browser, a fresh start waits.
  page.ended = function(exitCode, keysLeft) {
    page.running = false;
    page.waiting = null;
    page.exitCode = exitCode;
    StopBlink();
    Blink();  // takes the cursor off
    noticeText.textContent = words.ended;
    if (keysLeft > 0)
      noticeText.textContent +=
          ' ' + Fill(words.keysLeft[keysLeft === 1 ? 0 : 1], {count: keysLeft});
    restart.hidden = false;
    notice.hidden = false;
    restart.focus();
    UpdateMoment();
  };

  function Refuse(text) {
    page.running = false;
    noticeText.textContent = words.cannotStart + text;
    notice.hidden = false;
  }

  // A refusal in the page's words, naming the address's parameter: {kind, option, value,
  // otherValue}, or {reason} (the program's English) where the page has no words for it.
  function RefusalText(refusal) {
    var wording = words.refusals[refusal.kind];
    if (wording && typeof wording === 'object') wording = wording[refusal.option];
    var values = Object.assign({languages: ListOf(languages)}, refusal);
    return wording ? Fill(wording, values) : refusal.reason;
  }

  // The program's refusal: {kind, option, value, otherValue, reason}.
  page.refused = function(refusal) { Refuse(RefusalText(refusal)); };

  // A moment the address cannot give: said until the first key, while the program starts at
  // the title.
  var noteShown = false;
  page.momentNote = function(note) {
    var bytes = new TextEncoder().encode(note.value);
    note.rest = new TextDecoder().decode(bytes.subarray(note.position));
    note.parameter = note.option === 'time' ? 't' : note.option;
    noticeText.textContent = Fill(words.momentNotes[note.kind], note);
    notice.hidden = false;
    noteShown = true;
  };

  // The address's screen-type, speed and lang go to the program's option parser, which
  // refuses bad values and one given twice with different values; its keys and t give the
  // moment the first run opens at. The language switch replaces lang.
  var address = new URLSearchParams(location.search);
  var programArguments = [], languageArguments = [], addressMoment = [];
  // [the address's parameter, the program's option, where it goes]
  [['screen-type', 'screen-type', programArguments], ['speed', 'speed', programArguments],
   ['lang', 'lang', languageArguments], ['keys', 'keys', addressMoment],
   ['t', 'time', addressMoment]].forEach(function(route) {
    address.getAll(route[0]).forEach(function(value) { route[2].push('--' + route[1], value); });
  });
  var languageChosen = address.has('lang');  // so a link carries it
  if (address.get('bar') === '0') document.body.classList.add('no-bar');

  // ---- The journal of the run as the program hands it over at each prompt: its keys in the
  // key notation (each journal key's end in the notation), where a step back goes, the time it
  // seeded from.
  var journal = null;
  function EmptyJournal() {
    return {notation: '', ends: [], keys: 0, back: -1, stopped: false, seedTime: ''};
  }
  page.journalKey = function(notation) {
    journal.notation += notation;
    journal.ends.push(journal.notation.length);
  };
  page.prompt = function(keys, back, stopped, seedTime) {
    journal.keys = keys;
    journal.back = back;
    journal.stopped = stopped;
    journal.seedTime = seedTime;
    UpdateMoment();
  };
  // The notation of the first keys of the journal.
  function Notation(keys) {
    return keys > 0 ? journal.notation.slice(0, journal.ends[keys - 1]) : '';
  }

  var linkButton = document.getElementById('link-button');
  var backButton = document.getElementById('back-button');
  var linkPanel = document.getElementById('link-panel');
  function UpdateMoment() {
    backButton.disabled = journal.back < 0;
    linkButton.disabled = langButton.disabled = journal.stopped;
  }

  // The address of the moment on show (during a step, of the prompt it began at): this page's
  // with the run's keys and seed time, its other parameters as they are.
  page.linkAddress = function() {
    var parameters = new URLSearchParams(location.search);
    parameters.delete('keys');
    parameters.delete('t');
    if (languageChosen) parameters.set('lang', language);
    parameters.set('keys', Notation(journal.keys));
    if (journal.seedTime) parameters.set('t', journal.seedTime);
    return location.href.split(/[?#]/)[0] + '?' + parameters.toString();
  };

  function ShowLink(address, copied) {
    document.getElementById('link-note').textContent =
        copied ? words.linkCopied : words.linkShown;
    var field = document.getElementById('link-address');
    field.value = address;
    linkPanel.hidden = false;
    return field;
  }
  BarButton(linkButton, function(fromKeyboard) {
    var address = page.linkAddress();
    var shown = function(copied) {
      var field = ShowLink(address, copied);
      if (fromKeyboard) field.focus(), field.select();
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(address).then(function() { shown(true); },
                                                  function() { shown(false); });
    else
      shown(false);
  });
  BarButton(document.getElementById('link-close'), function(fromKeyboard) {
    linkPanel.hidden = true;
    if (fromKeyboard) linkButton.focus();
  });

  // The step back: the run again up to the latest earlier prompt whose screen differed from
  // the one on show, with the same seed time.
  BarButton(backButton, function() {
    if (journal.back < 0) return;
    var moment = ['--keys', Notation(journal.back)];
    if (journal.seedTime) moment.push('--time', journal.seedTime);
    page.start(moment);
  });

  // The language switch: the moment on show (as Link gives it) again in the next language. Its
  // keys are the same but for the menu's letters, which become the other language's letters of
  // the same items, so that they choose what they chose; a letter that chooses an item only in
  // the other language takes the place of one that chooses an item only in this one, so that
  // a key that chose nothing still chooses nothing. Every other key means the same in every
  // language (the quit dialog takes j, y and n in all).
  function LetterMap(from, to) {
    var map = {}, a = from.menuLetters, b = to.menuLetters;
    var freed = a.split('').filter(function(c) { return b.indexOf(c) < 0; });
    var taken = b.split('').filter(function(c) { return a.indexOf(c) < 0; });
    for (var i = 0; i < a.length; ++i) map[a[i]] = b[i];
    taken.forEach(function(letter, k) { map[letter] = freed[k]; });
    Object.keys(map).forEach(function(letter) {
      map[letter.toLowerCase()] = map[letter].toLowerCase();
    });
    return map;
  }
  function TranslateKeys(notation, from, to) {
    var map = LetterMap(from, to);
    return (notation.match(/<[^>]*>|[^]/gu) || []).map(function(token) {
      return Object.prototype.hasOwnProperty.call(map, token) ? map[token] : token;
    }).join('');
  }
  BarButton(langButton, function() {
    if (journal.stopped) return;
    var next = NextLanguage();
    var moment = ['--keys', TranslateKeys(Notation(journal.keys), words, texts[next])];
    if (journal.seedTime) moment.push('--time', journal.seedTime);
    language = next;
    words = texts[next];
    languageArguments = ['--lang', next];
    languageChosen = true;
    ApplyWords();
    linkPanel.hidden = true;
    page.start(moment);
  });

  // What one instance of the program calls. Once a fresh start has replaced it, its calls
  // change nothing and its waits never end, so that it stays suspended and is let go.
  var instance = 0;
  function InstanceSide(own) {
    var side = {};
    Object.keys(page).forEach(function(name) {
      if (typeof page[name] !== 'function' || name === 'start') return;
      side[name] = function() {
        if (own !== instance) return name === 'takeKey' ? null : new Promise(function() {});
        var result = page[name].apply(page, arguments);
        if (!(result instanceof Promise)) return result;
        return result.then(function() {
          if (own !== instance) return new Promise(function() {});
        });
      };
    });
    return side;
  }

  // Inside another page (a slide deck, a course page) the page takes the focus only when it is
  // clicked, so that the keys stay that page's until then.
  var embedded = window.self !== window.top;

  // The program, started from its factory; a start again is a fresh instance.
  page.start = function(moment) {
    ++instance;
    journal = EmptyJournal();
    noteShown = false;
    page.startedAt = performance.now();
    page.shownAt = null;
    clearTimeout(sleepTimer);
    StopBlink();
    keys.length = 0;
    keyWaiter = null;
    cursor = page.cursor = null;
    page.cursorDrawn = false;
    page.exitCode = null;
    page.keyWaits = 0;
    page.keyCount = 0;
    page.running = true;
    page.waiting = null;
    notice.hidden = true;
    restart.hidden = true;
    if (!embedded || document.hasFocus()) FocusScreen();
    var own = instance;
    UpdateMoment();
    var programArgs = programArguments.concat(languageArguments, moment || []);
    return createTobul({page: InstanceSide(own), arguments: programArgs})
        .catch(function(error) {
          if (own === instance) Refuse(String(error));
        });
  };

  restart.addEventListener('click', function() { page.start(); });
  BarButton(document.getElementById('restart-button'), function() { page.start(); });

  // tobul.js is fetched after the page has its words, so that it does not hold up the first
  // paint.
  var program = document.createElement('script');
  program.src = 'tobul.js';
  program.onload = function() { page.start(addressMoment); };
  program.onerror = function() { Refuse(words.notLoaded); };
  document.body.appendChild(program);

  // ---- Installed and offline: the manifest and the service worker, only where the page is
  // served (a browser refuses both from disk).
  page.worker = null;  // the worker's registration once it has one
  if (/^https?:$/.test(location.protocol)) {
    var manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator)
      window.addEventListener('load', function() {
        navigator.serviceWorker.register('sw.js').then(function(registration) {
          page.worker = registration;
        }, function() {});  // the page works as well without it
      });
  }
  return page;
})();
