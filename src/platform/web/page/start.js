// The program: its arguments from the address, started from its factory once tobul.js has
// come, and started again as a fresh instance.
'use strict';

(function(page) {
  // The address's parameters that are options of the program (addressParameters, from its
  // table of options) go to its option parser, which refuses bad values and one given twice
  // with different values: the settings, the language (which the language switch replaces) and
  // the numbers (which Tal replaces) and the predict mode (which Gæt replaces; a flag, given as
  // --predict=0 or 1) to every start, the moment (keys and t) to the first run, which opens at
  // it.
  var address = new URLSearchParams(location.search);
  var programArguments = [], addressMoment = [];
  // The program's arguments are copied onto its stack (1 MiB, TOTAL_STACK in CMakeLists.txt)
  // before it runs, each in 16-byte steps with its pointer; the page passes at most
  // argumentBytes of them and leaves the rest to the program. A keys may be as long as the
  // longest script the journal holds (its capacity, console/journal.h, of keys of at most 11
  // bytes, "<backspace>"); any other value is cut far beyond any valid one, so that the program
  // refuses it as it stands.
  var journalCapacity = 32768, scriptBytes = journalCapacity * 11, valueBytes = 64;
  var argumentBytes = 768 * 1024;
  var encoder = new TextEncoder();
  function Bytes(texts) {
    return texts.reduce(function(sum, text) {
      return sum + Math.ceil((encoder.encode(text).length + 1) / 16) * 16 + 4;
    }, 0);
  }
  function Cut(value) {
    if (encoder.encode(value).length <= valueBytes) return value;
    return Array.from(value).slice(0, valueBytes / 4).join('') + '…';
  }
  var tooManyKeys = false;
  var uses = {
    setting: programArguments,
    language: page.languageArguments,
    numbers: page.numberArguments,
    toggle: page.predictArguments,
    moment: addressMoment
  };
  page.addressParameters.forEach(function(route) {
    address.getAll(route[0]).forEach(function(value) {
      if (route[0] === 'keys' && encoder.encode(value).length > scriptBytes) tooManyKeys = true;
      if (route[2] === 'toggle')
        uses.toggle.push('--' + route[1] + '=' + Cut(value));
      else
        uses[route[2]].push('--' + route[1], route[0] === 'keys' ? value : Cut(value));
    });
  });
  // More keys than a link can hold: the run starts at the title, as the program starts for a
  // script that parses into more keys than its journal holds.
  if (tooManyKeys) addressMoment = [];
  page.languageChosen = address.has('lang');

  // What one instance of the program calls: the record's lowerCamelCase functions. Once a
  // fresh start has replaced it, its calls change nothing and its waits never end, so that it
  // stays suspended and is let go.
  var instance = 0;
  function InstanceSide(own) {
    var side = {};
    Object.keys(page).forEach(function(name) {
      if (typeof page[name] !== 'function' || !/^[a-z]/.test(name) || name === 'start') return;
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

  page.start = function(moment) {
    if (instance > 0) page.PredictReplaced();
    ++instance;
    page.journal = page.EmptyJournal();
    page.startedAt = performance.now();
    page.shownAt = null;
    page.ForgetKeys();
    page.StopBlink();
    page.cursor = null;
    page.cursorDrawn = false;
    page.exitCode = null;
    page.keyWaits = 0;
    page.keyCount = 0;
    page.running = true;
    page.waiting = null;
    page.ClearNotice();
    var own = instance;
    page.UpdateMoment();
    // The program first: its WebAssembly compiles while the focus lays the page out.
    var programArgs =
        programArguments.concat(page.languageArguments, page.numberArguments,
                                page.predictArguments, moment || []);
    var run = createTobul({page: InstanceSide(own), arguments: programArgs})
                  .catch(function(error) {
                    if (own === instance) page.Refuse(String(error));
                  });
    // Before any key or press (the start as the page opens) the focus needs no ring.
    var active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (!embedded || document.hasFocus()) page.FocusScreen(!active);
    return run;
  };

  function Run() {
    var all = programArguments.concat(page.languageArguments, page.numberArguments,
                                      page.predictArguments, addressMoment);
    if (Bytes(all) > argumentBytes) return page.Refuse(page.words.addressTooLong);
    page.start(addressMoment);
    if (tooManyKeys) page.momentNote({kind: 'tooManyKeys', option: 'keys', limit: journalCapacity});
  }
  // A page with the program inside it (tobul.html) has run the program's script before this
  // one; it starts once the rest of the page's script has run, as it would after a load.
  if (typeof createTobul === 'function') return void Promise.resolve().then(Run);
  // tobul.js runs after the page has its words, so that it does not hold up the first paint;
  // the head's preload has fetched it meanwhile.
  var program = document.createElement('script');
  program.src = 'tobul.js';
  program.onload = Run;
  program.onerror = function() { page.Refuse(page.words.notLoaded); };
  document.body.appendChild(program);
})(tobul);
