// The predict mode on the page: the bar's Gæt, which starts again at the same moment with the
// mode turned on or off, the answers as on-screen keys, the session's tally, and the record of
// it all (tobul.predict) with those told of it.
'use strict';

(function(page) {
  var predictButton = document.getElementById('predict-button');
  var tallyText = document.getElementById('predict-tally');
  var keyPad = document.getElementById('keys');
  // The entries of Skift Ordre, whose runs to their end tobul.predict.finished marks.
  var entryCount = 15, choiceCount = 4;
  var answers = null;  // the answer keys' row, there only while the mode is on
  var runEnded = false, sessionToSay = false;

  function Fresh(on) {
    var finished = [];
    for (var entry = 0; entry < entryCount; ++entry) finished.push(false);
    return {
      on: on,
      questionStands: false,
      choices: ['', '', '', ''],
      run: {asked: 0, answered: 0, right: 0},
      session: {asked: 0, answered: 0, right: 0},
      finished: finished
    };
  }

  // The address's predict, as the program is given it through the options' table; the program
  // refuses any value but 0 or 1.
  page.predicting = new URLSearchParams(location.search).getAll('predict').indexOf('1') >= 0;
  page.predict = Fresh(page.predicting);

  // A listener that fails is reported without breaking the program's call it came in.
  function Tell(why) {
    page.predictListeners.forEach(function(listener) {
      try {
        listener(page.predict, why);
      } catch (error) {
        console.error(error);
      }
    });
  }

  // Four keys in a row of their own above the others, each sending its digit.
  function AnswerKeys() {
    var row = document.createElement('div');
    row.id = 'answers';
    for (var i = 1; i <= choiceCount; ++i) {
      var button = document.createElement('button');
      button.type = 'button';
      button.tabIndex = -1;
      button.dataset.key = String(i);
      row.appendChild(button);
    }
    return row;
  }

  // The keys and their labels show only while a question stands, in the place they keep for as
  // long as the mode is on, so that the screen keeps its size from step to step.
  function ShowAnswers() {
    if (!answers) return;
    var state = page.predict, stands = state.questionStands && page.running;
    answers.classList.toggle('standing', stands);
    Array.prototype.forEach.call(answers.children, function(button, i) {
      var choice = stands ? state.choices[i] : '';
      button.textContent = (i + 1) + ': ' + choice;
      button.setAttribute(
          'aria-label', page.Fill(page.words.answerLabel, {key: i + 1, choice: choice}));
    });
  }

  function TallyOf(words, session) {
    return page.Fill(words, {right: session.right, answered: session.answered});
  }

  function ShowTally() {
    var text = TallyOf(page.words.predictTally, page.predict.session);
    if (tallyText.textContent === text) return;
    tallyText.textContent = text;
    page.Fit();  // its width may have changed the bar's rows
  }

  // The bar and the keys as the mode is: Gæt pressed, the tally beside it, the answers' row.
  function ShowMode() {
    var on = page.predicting;
    predictButton.setAttribute('aria-pressed', String(on));
    tallyText.hidden = !on;
    if (on && !answers) {
      answers = AnswerKeys();
      keyPad.insertBefore(answers, keyPad.firstChild);
    } else if (!on && answers) {
      keyPad.removeChild(answers);
      answers = null;
    }
    ShowAnswers();
    ShowTally();
    page.Fit();
  }

  // The program's call at each key it asks for: the mode as it stands there. finished is a
  // bit for each entry.
  page.predictPrompt = function(state) {
    var finished = [];
    for (var entry = 0; entry < entryCount; ++entry)
      finished.push((state.finished >> entry & 1) > 0);
    sessionToSay = state.runEnded && (sessionToSay || !runEnded);
    runEnded = state.runEnded;
    page.predict = {
      on: state.on,
      questionStands: state.questionStands,
      choices: state.choices.slice(0, choiceCount),
      run: state.run,
      session: state.session,
      finished: finished
    };
    ShowAnswers();
    ShowTally();
    Tell('prompt');
  };

  // Once a key is read the question no longer waits for it.
  page.QuestionTaken = function() {
    if (answers) answers.classList.remove('standing');
  };

  // What the live region adds when a run has had its last step: the session's tally, once.
  page.SessionSentence = function() {
    if (!sessionToSay || !page.predict.on) return '';
    sessionToSay = false;
    return TallyOf(page.words.predictSession, page.predict.session);
  };

  // A fresh instance replaces the running one: those told of the mode hear the replaced one's
  // last state first.
  page.PredictReplaced = function() {
    Tell('restart');
    page.predict = Fresh(page.predicting);
    runEnded = sessionToSay = false;
    ShowAnswers();
    ShowTally();
  };

  // The moment's keys for the other mode. Turned off, an answer, which started its step, becomes
  // the space bar, which starts it without the mode; turned on, a digit 1 to 4, which no place
  // reads without the mode, becomes 5, which every place reads as it read the digit and no
  // question takes as its answer.
  function MomentKeys(on) {
    var journal = page.journal, keys = '';
    for (var i = 0, from = 0; i < journal.keys; from = journal.ends[i++]) {
      var key = journal.notation.slice(from, journal.ends[i]);
      if (on && /^[1-4]$/.test(key))
        key = '5';
      else if (!on && journal.answers[i])
        key = '<space>';
      keys += key;
    }
    return keys;
  }

  // As the language switch: the moment on show again, its keys and seed time, in the other mode.
  page.BarButton(predictButton, function() {
    var journal = page.journal;
    if (predictButton.disabled) return;
    var on = !page.predicting;
    var moment = ['--keys', MomentKeys(on)];
    if (journal.seedTime) moment.push('--time', journal.seedTime);
    page.predicting = on;
    page.predictArguments = on ? ['--predict=1'] : [];
    ShowMode();
    page.start(moment);
  });
  ShowMode();
})(tobul);
