// The bar under the screen: its buttons, Link (the address of the moment on show), Tilbage
// (one step back) and Start igen.
'use strict';

(function(page) {
  var linkButton = document.getElementById('link-button');
  var backButton = document.getElementById('back-button');
  var langButton = document.getElementById('lang-button');
  var predictButton = document.getElementById('predict-button');
  var linkPanel = document.getElementById('link-panel');
  var linkField = document.getElementById('link-address');

  if (new URLSearchParams(location.search).get('bar') === '0')
    document.body.classList.add('no-bar');

  // A click gives the screen the focus back; from the keyboard it stays.
  page.BarButton = function(button, action) {
    button.addEventListener('click', function(event) {
      action(event.detail === 0);
      if (event.detail > 0) page.FocusScreen();
    });
  };

  // What the journal allows: a step back where there is an earlier moment; a link, the
  // language switch and Gæt unless the journal stopped recording; a link only once the
  // instance has shown its first prompt (before, the screen is another's), and the switch and
  // Gæt not while an instance replays to it either, as its journal does not hold the moment on
  // show yet (at a refusal no instance runs, and the switch starts one). The link's panel never
  // shows the address of a moment gone.
  page.UpdateMoment = function() {
    var journal = page.journal;
    var replaying = page.running && !journal.prompted;
    backButton.disabled = journal.back < 0;
    langButton.disabled = predictButton.disabled = journal.stopped || replaying;
    linkButton.disabled = journal.stopped || !journal.prompted;
    if (!linkPanel.hidden && (linkButton.disabled || page.linkAddress() !== linkField.value))
      CloseLink(false);
  };

  function ShowLink(address, copied) {
    document.getElementById('link-note').textContent =
        copied ? page.words.linkCopied : page.words.linkShown;
    linkField.value = address;
    linkPanel.hidden = false;
    return linkField;
  }

  // The focus, where it was inside the panel, goes back to Link, or to the screen where Link
  // cannot be pressed.
  function CloseLink(fromKeyboard) {
    var inside = linkPanel.contains(document.activeElement);
    linkPanel.hidden = true;
    if (fromKeyboard || inside) {
      if (linkButton.disabled)
        page.FocusScreen();
      else
        linkButton.focus();
    }
  }
  page.BarButton(linkButton, function(fromKeyboard) {
    var address = page.linkAddress();
    // The copy takes a moment, in which the moment on show may have changed: the panel shows
    // the address of the one on show then, and says it was copied only if it was.
    var shown = function(copied) {
      if (linkButton.disabled) return;
      var now = page.linkAddress();
      var field = ShowLink(now, copied && now === address);
      if (fromKeyboard) field.focus(), field.select();
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(address).then(function() { shown(true); },
                                                  function() { shown(false); });
    else
      shown(false);
  });
  page.BarButton(document.getElementById('link-close'), CloseLink);
  linkPanel.addEventListener('keydown', function(event) {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    CloseLink(true);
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
