// Keeps the page's files for use offline: all of them when the page is first seen online, each
// answered from the cache from then on. A new version of the page comes with a new cache name,
// which replaces the old cache once it has been filled.
'use strict';
const CACHE = '@CACHE@';
const FILES = @FILES@;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
                      .then(names => Promise.all(names.filter(name => name != CACHE)
                                                     .map(name => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method != 'GET')
    return;
  event.respondWith(caches.open(CACHE)
                        .then(cache => cache.match(event.request, {ignoreSearch: true}))
                        .then(found => found || fetch(event.request)));
});
