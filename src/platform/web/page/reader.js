// For screen readers: the whole screen's text, and in the live region at a prompt what they
// have not heard yet.
'use strict';

(function(page) {
  var screenText = document.getElementById('screen-text');
  var spoken = document.getElementById('spoken');

  // The menu bar's highlighted item comes between two control characters, which the page's
  // words replace.
  page.screenText = function(all) {
    screenText.textContent = all.replace(/\u0002([^\u0003]*)\u0003/g, function(marked, item) {
      return page.Fill(page.words.highlighted, {item: item});
    });
  };

  // The menu bar comes first, as it stands above the rest: with its title and how to use it
  // as it comes, by its item alone as the highlight moves. At a predicting run's end the
  // session's tally comes last.
  page.announce = function(text, menuTitle, menuItem, moved) {
    var words = page.words;
    var menu = menuItem ?
        page.Fill(moved ? words.menuMoved : words.menuShown, {menu: menuTitle, item: menuItem}) :
        '';
    spoken.textContent = [menu, text, page.SessionSentence()].filter(Boolean).join(' ');
  };
})(tobul);
