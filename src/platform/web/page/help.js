// The help: shown and hidden by the bar's button, closed by its own or by ESC.
'use strict';

(function(page) {
  var help = document.getElementById('help');
  var helpButton = document.getElementById('help-button');

  page.ShowHelp = function(on, fromKeyboard) {
    help.hidden = !on;
    helpButton.setAttribute('aria-expanded', String(on));
    if (!on && fromKeyboard) helpButton.focus();
  };

  page.BarButton(helpButton, function() { page.ShowHelp(help.hidden); });
  page.BarButton(document.getElementById('help-close'), function(fromKeyboard) {
    page.ShowHelp(false, fromKeyboard);
  });
})(tobul);
