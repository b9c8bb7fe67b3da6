// The notice under the screen: the end with its Start igen, the program's refusal of the
// address, and a moment the address cannot give.
'use strict';

(function(page) {
  var notice = document.getElementById('notice');
  var noticeText = document.getElementById('notice-text');
  var restart = document.getElementById('restart');
  var noteShown = false;

  // The end: the last screen stays, the keys go back to the browser, a fresh start waits.
  page.ended = function(exitCode, keysLeft) {
    var words = page.words;
    page.running = false;
    page.waiting = null;
    page.exitCode = exitCode;
    page.anyKey = false;
    page.StopBlink();
    page.Blink();  // takes the cursor off
    noticeText.textContent = words.ended;
    if (keysLeft > 0)
      noticeText.textContent +=
          ' ' + page.Fill(words.keysLeft[keysLeft === 1 ? 0 : 1], {count: keysLeft});
    restart.hidden = false;
    notice.classList.remove('note');
    notice.hidden = false;
    restart.focus();
    page.UpdateMoment();
  };
  restart.addEventListener('click', function() { page.start(); });

  page.Refuse = function(text) {
    page.running = false;
    noticeText.textContent = page.words.cannotStart + text;
    notice.classList.remove('note');
    notice.hidden = false;
    page.UpdateMoment();
  };

  // A refusal in the page's words, naming the address's parameter, or Tal's field where Tal
  // gave the number: {kind, option, value, otherValue}, or {reason} (the program's English)
  // where the page has no words for it.
  function RefusalText(refusal) {
    var wording = page.words.refusals[refusal.kind];
    var field = page.NumberField(refusal.option);
    if (wording && typeof wording === 'object')
      wording = wording[field === null ? refusal.option : page.numbersFromForm ? 'field' : 'number'];
    var values = Object.assign({languages: page.ListOf(page.languages), field: field}, refusal);
    return wording ? page.Fill(wording, values) : refusal.reason;
  }

  // The program's refusal: {kind, option, value, otherValue, reason}.
  page.refused = function(refusal) { page.Refuse(RefusalText(refusal)); };

  // A long name or character cut, as the programs' messages cut their excerpts.
  function Piece(text) {
    var characters = Array.from(text || '');
    return characters.length > 20 ? characters.slice(0, 20).join('') + '…' : characters.join('');
  }

  // A moment the address cannot give: said until the first key, while the program starts at
  // the title, above the title's prompt. {kind, option, value, otherValue}; for bad keys the
  // fault, its position, piece and the key names; for too many the limit.
  page.momentNote = function(note) {
    var wording = page.words.momentNotes[note.kind];
    if (typeof wording === 'object') wording = wording[note.fault] || wording.outsideCodePage;
    var values = Object.assign({}, note, {
      parameter: note.option === 'time' ? 't' : note.option,
      piece: Piece(note.piece),
      limit: Number(note.limit).toLocaleString(page.language)
    });
    noticeText.textContent = page.Fill(wording, values);
    notice.classList.add('note');
    notice.hidden = false;
    noteShown = true;
  };

  // The first key the program reads takes the moment's note away.
  page.HideNote = function() {
    if (noteShown) notice.hidden = true, noteShown = false;
  };

  // A fresh start: no notice, no note.
  page.ClearNotice = function() {
    noteShown = false;
    notice.hidden = true;
    notice.classList.remove('note');
    restart.hidden = true;
  };
})(tobul);
