// The journal of the run as the program hands it over at each prompt, and the address of the
// moment on show that it gives.
'use strict';

(function(page) {
  // Its keys in the key notation (each journal key's end in the notation, and whether it
  // answered a question), where a step back goes, whether it stopped recording, the time it
  // seeded from, the numbers it was started with (by option, as given to it), and whether the
  // instance has handed it over at a prompt (until then it replays, and the screen is the last
  // one's).
  page.EmptyJournal = function() {
    return {
      notation: '',
      ends: [],
      answers: [],
      keys: 0,
      back: -1,
      stopped: false,
      seedTime: '',
      numbers: {},
      prompted: false
    };
  };
  page.journal = page.EmptyJournal();  // before any instance, as after a refusal
  page.journalKey = function(notation, answered) {
    var journal = page.journal;
    journal.notation += notation;
    journal.ends.push(journal.notation.length);
    journal.answers.push(answered);
  };
  // Before each prompt: {accumulator, cell8, input}, each '' where not given.
  page.journalNumbers = function(numbers) { page.journal.numbers = numbers; };
  // anyKey: the prompt takes any key, so that a tap or a click on the screen goes on too.
  page.prompt = function(keys, back, stopped, seedTime, anyKey) {
    var journal = page.journal;
    journal.keys = keys;
    journal.back = back;
    journal.stopped = stopped;
    journal.seedTime = seedTime;
    journal.prompted = true;
    page.anyKey = !!anyKey;
    page.UpdateMoment();
  };
  // The notation of the first keys of the journal.
  page.Notation = function(keys) {
    return keys > 0 ? page.journal.notation.slice(0, page.journal.ends[keys - 1]) : '';
  };

  // The address of the moment on show (during a step, of the prompt it began at): this page's
  // with the run's numbers, keys and seed time and the predict mode where it is on, its other
  // parameters as they are.
  page.linkAddress = function() {
    var parameters = new URLSearchParams(location.search);
    parameters.delete('keys');
    parameters.delete('t');
    parameters.delete('predict');
    if (page.languageChosen) parameters.set('lang', page.language);
    page.addressParameters.forEach(function(route) {
      if (route[2] !== 'numbers') return;
      parameters.delete(route[0]);
      var number = page.journal.numbers[route[1]];
      if (number) parameters.set(route[0], number);
    });
    if (page.predicting) parameters.set('predict', '1');
    parameters.set('keys', page.Notation(page.journal.keys));
    if (page.journal.seedTime) parameters.set('t', page.journal.seedTime);
    return location.href.split(/[?#]/)[0] + '?' + parameters.toString();
  };
})(tobul);
