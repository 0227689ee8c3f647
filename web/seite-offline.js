// Served over http(s) the page can be installed, and a service worker
// (offline.js, built as mindestnetto-offline.js) keeps the folder for offline
// use; from file:// neither is possible.
'use strict';

(function () {
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'mindestnetto.webmanifest';
  document.head.append(manifest);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('mindestnetto-offline.js').catch(() => {});
})();
