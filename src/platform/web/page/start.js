// The program: its arguments from the address, started from its factory once tobul.js has
// come, and started again as a fresh instance.
'use strict';

(function(page) {
  // The address's screen-type, speed and lang go to the program's option parser, which
  // refuses bad values and one given twice with different values; its keys and t give the
  // moment the first run opens at. The language switch replaces lang.
  var address = new URLSearchParams(location.search);
  var programArguments = [], addressMoment = [];
  // [the address's parameter, the program's option, where it goes]
  [['screen-type', 'screen-type', programArguments], ['speed', 'speed', programArguments],
   ['lang', 'lang', page.languageArguments], ['keys', 'keys', addressMoment],
   ['t', 'time', addressMoment]].forEach(function(route) {
    address.getAll(route[0]).forEach(function(value) { route[2].push('--' + route[1], value); });
  });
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
    var programArgs = programArguments.concat(page.languageArguments, moment || []);
    var run = createTobul({page: InstanceSide(own), arguments: programArgs})
                  .catch(function(error) {
                    if (own === instance) page.Refuse(String(error));
                  });
    // Before any key or press (the start as the page opens) the focus needs no ring.
    var active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (!embedded || document.hasFocus()) page.FocusScreen(!active);
    return run;
  };

  // tobul.js runs after the page has its words, so that it does not hold up the first paint;
  // the head's preload has fetched it meanwhile.
  var program = document.createElement('script');
  program.src = 'tobul.js';
  program.onload = function() { page.start(addressMoment); };
  program.onerror = function() { page.Refuse(page.words.notLoaded); };
  document.body.appendChild(program);
})(tobul);
