// Installed and offline: the manifest and the service worker, only where the page is served (a
// browser refuses both from disk).
'use strict';

(function(page) {
  if (!/^https?:$/.test(location.protocol)) return;
  var manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if ('serviceWorker' in navigator)
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('sw.js').then(function(registration) {
        page.worker = registration;
      }, function() {});  // the page works as well without it
    });
})(tobul);
