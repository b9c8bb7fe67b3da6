// Touch and clicks: taps on the screen and the on-screen keys, which the first touch brings and
// the bar's Taster shows and hides.
'use strict';

(function(page) {
  var canvas = document.getElementById('screen');
  var keyPad = document.getElementById('keys');
  var keysButton = document.getElementById('keys-button');

  // A tap is a press and a release of the main button or a finger that hardly moved between
  // them, so that a swipe is none. A tap on an on-screen key sends what its key sends; a tap
  // or a click on the screen goes on where any key does (the title, "Tryk på en tast"); a tap
  // after the end (one that began after it) starts again; the first touch brings the on-screen
  // keys.
  var tapSlop = 12, press = null, touchSeen = false;
  var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  // The address's keys-shown: 0 leaves the keys to Taster (a page that embeds the screen alone),
  // 1 shows them from the start; without it a touch screen brings them.
  var keysAsked = new URLSearchParams(location.search).get('keys-shown');

  // Whether the page is used by touch, where the hint to turn the device makes sense.
  page.TouchUsed = function() { return coarse || touchSeen; };

  function Ended() { return !page.running && page.exitCode !== null; }
  function InControls(target) {
    return !!target.closest('#bar, #help, #link-panel, #numbers-panel, #restart');
  }

  document.addEventListener('pointerdown', function(event) {
    page.Gesture();
    press = event.button !== 0 ? null : {
      id: event.pointerId,
      x: event.clientX,
      y: event.clientY,
      target: event.target,
      type: event.pointerType,
      afterEnd: Ended()
    };
    if (event.pointerType === 'touch' && !touchSeen) {
      touchSeen = true;
      if (event.target !== keysButton && keysAsked !== '0')
        ShowKeys(true);
      else
        page.Fit();  // the hint to turn the device may apply now
    }
    if (page.running && !InControls(event.target) && !page.HelpShown()) page.FocusScreen();
  });
  document.addEventListener('pointercancel', function() { press = null; });
  document.addEventListener('pointerup', function(event) {
    var tap = press;
    press = null;
    if (!tap || tap.id !== event.pointerId ||
        Math.hypot(event.clientX - tap.x, event.clientY - tap.y) > tapSlop)
      return;
    var key = tap.target.closest('#keys button');
    if (tap.afterEnd && Ended() && !InControls(tap.target)) {
      page.start();
    } else if (key) {
      page.PushKey(key.dataset.key);
      page.FocusScreen();
    } else if (tap.target === canvas && page.running && page.anyKey && !page.keyQueue.length) {
      page.PushKey('space');
    }
  });

  // A press on an on-screen key keeps the focus where it is and shows until the release.
  keyPad.addEventListener('pointerdown', function(event) {
    var button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    button.classList.add('pressed');
  });
  ['pointerup', 'pointercancel', 'pointerout'].forEach(function(type) {
    keyPad.addEventListener(type, function(event) {
      var button = event.target.closest('button');
      if (button) button.classList.remove('pressed');
    });
  });
  // Pressed without a pointer: by an assistive technology.
  keyPad.addEventListener('click', function(event) {
    var button = event.target.closest('button');
    if (button && event.detail === 0) page.PushKey(button.dataset.key);
  });

  function ShowKeys(on) {
    keyPad.hidden = !on;
    keysButton.setAttribute('aria-pressed', String(on));
    document.body.classList.toggle('keys-shown', on);
    page.Fit();
  }
  if (keysAsked === '1' || (coarse && keysAsked !== '0')) ShowKeys(true);
  page.BarButton(keysButton, function() { ShowKeys(keyPad.hidden); });
})(tobul);
