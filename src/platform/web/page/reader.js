// For screen readers: the whole screen's text, and in the live region at a prompt what they
// have not heard yet.
'use strict';

(function(page) {
  var screenText = document.getElementById('screen-text');
  var spoken = document.getElementById('spoken');

  page.screenText = function(all) { screenText.textContent = all; };
  page.announce = function(text) { spoken.textContent = text; };
})(tobul);
