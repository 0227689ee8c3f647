// The service worker of the page served over http(s): keeps the folder's
// files, so the page loads and computes without the server. A new build
// brings a new cache and the old one goes.
'use strict';

// The folder's files: the build writes their list in place of the string.
const DATEIEN = '@DATEIEN@';
const CACHE = 'mindestnetto-@STAND@';

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(DATEIEN)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((namen) => Promise.all(namen.filter((n) => n.startsWith('mindestnetto-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The folder's files from the cache (the address's fragment plays no part);
// anything else from the network.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.open(CACHE)
    .then((c) => c.match(e.request, { ignoreSearch: true }))
    .then((antwort) => antwort || fetch(e.request)));
});
