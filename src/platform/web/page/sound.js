// The bell: a tone once the page may play sound (after the first key or click), else a flash
// of the border. The audio context is kept suspended between tones.
'use strict';

(function(page) {
  var flashMs = 100, toneHz = 800, toneMs = 100, rampMs = 5;
  var audio = null, tonesPlaying = 0, flashTimer = 0;

  // Called by every key and press: a browser lets a page make sound only after one.
  page.Gesture = function() {
    if (audio || !window.AudioContext) return;
    try {
      audio = new AudioContext();
      audio.suspend();
    } catch (error) {
      audio = null;
    }
  };

  function Flash() {
    page.bells.flashes++;
    document.body.classList.add('flash');
    clearTimeout(flashTimer);
    flashTimer = setTimeout(function() { document.body.classList.remove('flash'); }, flashMs);
  }

  function Tone() {
    if (audio.state !== 'running') return Flash();
    var t = audio.currentTime, end = t + toneMs / 1000, ramp = rampMs / 1000;
    var oscillator = audio.createOscillator(), gain = audio.createGain();
    oscillator.frequency.value = toneHz;
    gain.gain.setValueAtTime(0, t);
    gain.gain.linearRampToValueAtTime(0.25, t + ramp);
    gain.gain.setValueAtTime(0.25, end - ramp);
    gain.gain.linearRampToValueAtTime(0, end);
    oscillator.connect(gain).connect(audio.destination);
    ++tonesPlaying;
    oscillator.onended = function() {
      if (--tonesPlaying === 0) audio.suspend();
    };
    oscillator.start(t);
    oscillator.stop(end);
    page.bells.tones++;
  }

  page.bell = function() {
    page.bells.rung++;
    if (!audio) return Flash();
    audio.resume().then(Tone, Flash);
  };
})(tobul);
