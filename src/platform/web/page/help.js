// The help: a dialog over the page, opened by the bar's button and closed by its own or by ESC.
'use strict';

(function(page) {
  var help = document.getElementById('help');
  var helpButton = document.getElementById('help-button');
  var closeButton = document.getElementById('help-close');

  page.HelpShown = function() { return !help.hidden; };

  // While it is open the rest of the page takes neither the focus, nor a press, nor a key, and a
  // screen reader stays inside it.
  function Open() {
    help.hidden = false;
    helpButton.setAttribute('aria-expanded', 'true');
    Array.prototype.forEach.call(help.parentNode.children, function(element) {
      if (element !== help) element.inert = true;
    });
    closeButton.focus();
  }

  // The focus goes back to the button that opened it, or, after a click, to the screen, as
  // after a click on any button of the bar.
  function Close(toScreen) {
    help.hidden = true;
    helpButton.setAttribute('aria-expanded', 'false');
    Array.prototype.forEach.call(help.parentNode.children, function(element) {
      element.inert = false;
    });
    if (toScreen)
      page.FocusScreen();
    else
      helpButton.focus();
  }

  helpButton.addEventListener('click', Open);
  closeButton.addEventListener('click', function(event) { Close(event.detail > 0); });

  // Tab and Shift+Tab go round the help's own controls; ESC closes it.
  window.addEventListener('keydown', function(event) {
    if (help.hidden) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      return Close(false);
    }
    if (event.key !== 'Tab') return;
    var controls = Array.prototype.filter.call(
        help.querySelectorAll('button, input, a[href], [tabindex]'),
        function(element) { return element.tabIndex >= 0 && !element.disabled; });
    var first = controls[0], last = controls[controls.length - 1];
    var focus = document.activeElement;
    if (!help.contains(focus) || focus === (event.shiftKey ? first : last)) {
      event.preventDefault();
      (event.shiftKey ? last : first).focus();
    }
  });
})(tobul);
