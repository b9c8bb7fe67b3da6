// The bar under the screen: its buttons, Link (the address of the moment on show), Tilbage
// (one step back) and Start igen.
'use strict';

(function(page) {
  var bar = document.getElementById('bar');
  var linkButton = document.getElementById('link-button');
  var backButton = document.getElementById('back-button');
  var langButton = document.getElementById('lang-button');
  var linkPanel = document.getElementById('link-panel');

  if (new URLSearchParams(location.search).get('bar') === '0')
    document.body.classList.add('no-bar');

  page.BarShown = function() { return !document.body.classList.contains('no-bar'); };

  page.LastBarButton = function() {
    var shown = Array.prototype.filter.call(
        bar.querySelectorAll('button'), function(button) { return !button.hidden; });
    return shown[shown.length - 1];
  };

  // A click gives the screen the focus back; from the keyboard it stays.
  page.BarButton = function(button, action) {
    button.addEventListener('click', function(event) {
      action(event.detail === 0);
      if (event.detail > 0) page.FocusScreen();
    });
  };

  // What the journal allows: a step back where there is an earlier moment, a link and the
  // language switch unless the journal stopped recording.
  page.UpdateMoment = function() {
    var journal = page.journal;
    backButton.disabled = journal.back < 0;
    linkButton.disabled = langButton.disabled = journal.stopped;
  };

  function ShowLink(address, copied) {
    document.getElementById('link-note').textContent =
        copied ? page.words.linkCopied : page.words.linkShown;
    var field = document.getElementById('link-address');
    field.value = address;
    linkPanel.hidden = false;
    return field;
  }
  page.BarButton(linkButton, function(fromKeyboard) {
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
  page.BarButton(document.getElementById('link-close'), function(fromKeyboard) {
    linkPanel.hidden = true;
    if (fromKeyboard) linkButton.focus();
  });

  // The step back: the run again up to the latest earlier prompt whose screen differed from
  // the one on show, with the same seed time.
  page.BarButton(backButton, function() {
    var journal = page.journal;
    if (journal.back < 0) return;
    var moment = ['--keys', page.Notation(journal.back)];
    if (journal.seedTime) moment.push('--time', journal.seedTime);
    page.start(moment);
  });

  page.BarButton(document.getElementById('restart-button'), function() { page.start(); });
})(tobul);
