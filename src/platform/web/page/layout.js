// The layout: the screen as large as the keys and the bar beside or below it leave it, never
// squeezed so far that the page is better scrolled, and the hint to turn the device.
'use strict';

(function(page) {
  var body = document.body;
  var pageBox = document.getElementById('page');
  var canvas = document.getElementById('screen');
  var side = document.getElementById('side');
  var keyPad = document.getElementById('keys');
  var turn = document.getElementById('turn');
  var landscape = window.matchMedia('(orientation: landscape)');
  // Turning the device does not turn a frame inside another page.
  var embedded = window.self !== window.top;

  // The keys and the bar below the screen take it down to this share of the width it would have
  // alone; what they need beyond that is reached by scrolling, so that a short page (a phone on
  // its side, a zoomed browser) keeps a screen worth the name.
  var leastShare = 3 / 4;
  // Turning is suggested only for a clearly larger screen: the estimate cannot know the
  // browser's bars in the other orientation.
  var turnGain = 1.05;

  // The screen's width for a page of this size, its border (both sides together) and the gap
  // between the screen and the keys: {screen, scrolls}. Beside the screen the keys' column takes
  // its width and scrolls past the screen where it is taller than the page; below it the keys
  // and the bar take their height, down to the least share.
  function Beside(width, height, edge, gap, sideWidth, sideHeight) {
    return {
      screen: Math.min(width - edge - sideWidth - gap, (height - edge) * 4 / 3),
      scrolls: sideHeight + edge > height + 0.5
    };
  }
  function Below(width, height, edge, gap, sideHeight) {
    var room = sideHeight > 0 ? sideHeight + gap : 0;
    var alone = Math.min(width - edge, (height - edge) * 4 / 3);
    var screen = Math.max(Math.min(width - edge, (height - edge - room) * 4 / 3),
                          leastShare * alone);
    return {screen: screen, scrolls: screen * 3 / 4 + room + edge > height + 0.5};
  }

  // The screen's width with the device turned on its side, with the border and the keys'
  // column the style sheet would give it (--edge; 19rem, 40 % of the width, and 144 pixels for
  // five keys of 24).
  function TurnedScreen(width, height, gap) {
    var rem = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
    var edge = Math.max(0.05 * width, 8);
    var column = Math.max(Math.min(19 * rem, 0.4 * height), 144);
    return Beside(height, width, edge, gap, column, 0).screen;
  }

  // What a scroll bar takes from the page's width, where it takes anything; measured once, when
  // first needed (most pages never scroll).
  var scrollbarWidth = null;
  function ScrollbarWidth() {
    if (scrollbarWidth !== null) return scrollbarWidth;
    var probe = document.createElement('div');
    probe.style.cssText =
        'position: absolute; visibility: hidden; overflow: scroll; width: 100px; height: 1px';
    body.appendChild(probe);
    scrollbarWidth = probe.offsetWidth - probe.clientWidth;
    body.removeChild(probe);
    return scrollbarWidth;
  }

  // The layout for a page this wide, and for one a scroll bar narrower where the page then
  // scrolls. Where a scroll bar takes room the keys and the bar are laid out at that width
  // (--side-most), so that its coming or going afterwards changes nothing.
  function Layout(width, height, edge, gap) {
    var At = function(width) {
      if (scrollbarWidth) body.style.setProperty('--side-most', width - edge + 'px');
      var box = side.getBoundingClientRect();
      return !keyPad.hidden && landscape.matches ?
          Beside(width, height, edge, gap, box.width, box.height) :
          Below(width, height, edge, gap, box.height);
    };
    var layout = At(width);
    return layout.scrolls && ScrollbarWidth() ? At(width - scrollbarWidth) : layout;
  }

  // Called when the window's size changes, the keys show or hide and the bar's words change.
  // The hint is decided without its own line, so that showing it never changes the decision.
  // Until the first frame, which fits the page once the whole script has run, it waits.
  var ready = false;
  page.Fit = function() {
    if (!ready) return;
    var style = getComputedStyle(pageBox);
    var height = parseFloat(style.minHeight), edge = 2 * parseFloat(style.paddingTop);
    var gap = parseFloat(style.rowGap) || 0;
    // The page's width without a scroll bar: the window's where one shows now.
    var width = pageBox.getBoundingClientRect().width;
    if (document.documentElement.clientWidth < window.innerWidth && ScrollbarWidth())
      width = window.innerWidth;
    turn.hidden = true;
    var layout = Layout(width, height, edge, gap);
    if (!keyPad.hidden && page.TouchUsed() && !embedded && !landscape.matches &&
        TurnedScreen(width, height, gap) > turnGain * layout.screen) {
      turn.hidden = false;
      layout = Layout(width, height, edge, gap);
    }
    canvas.style.width = Math.max(layout.screen, 0) + 'px';
    body.classList.toggle('scrolls', layout.scrolls);
  };
  // A resize observer's first call comes after the first layout and before the first paint.
  function First() {
    ready = true;
    page.Fit();
  }
  if (window.ResizeObserver) {
    var first = new ResizeObserver(function() {
      first.disconnect();
      First();
    });
    first.observe(pageBox);
  } else {
    document.addEventListener('DOMContentLoaded', First);
  }
  window.addEventListener('resize', function() { page.Fit(); });

  // A pinch beyond the page's own size lets a swipe move the zoomed page over the screen and the
  // keys in every direction.
  if (window.visualViewport)
    window.visualViewport.addEventListener('resize', function() {
      body.classList.toggle('zoomed', window.visualViewport.scale > 1.01);
    });
})(tobul);
