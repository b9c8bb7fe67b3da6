// The language switch: the moment on show again in the next language.
'use strict';

(function(page) {
  var linkPanel = document.getElementById('link-panel');

  // The moment is the one Link gives. Its keys are the same but for the menu's letters, which
  // become the other language's letters of the same items, so that they choose what they
  // chose; a letter that chooses an item only in the other language takes the place of one
  // that chooses an item only in this one, so that a key that chose nothing still chooses
  // nothing. Every other key means the same in every language (the quit dialog takes j, y and
  // n in all).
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
  var langButton = document.getElementById('lang-button');
  page.BarButton(langButton, function() {
    var journal = page.journal;
    if (langButton.disabled) return;
    var next = page.NextLanguage();
    var keys = TranslateKeys(page.Notation(journal.keys), page.words, page.texts[next]);
    var moment = ['--keys', keys];
    if (journal.seedTime) moment.push('--time', journal.seedTime);
    page.language = next;
    page.words = page.texts[next];
    page.languageArguments = ['--lang', next];
    page.languageChosen = true;
    page.ApplyWords();
    page.Fit();  // the bar's words have another width
    linkPanel.hidden = true;
    page.start(moment);
  });
})(tobul);
