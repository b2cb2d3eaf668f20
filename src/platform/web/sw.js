// sw.js: the page's service worker, so that after one visit the game starts
// and plays with the network off. It keeps the page's files in one cache
// named by the build; a new build's worker fills its own cache, takes over
// once no page of the old build is open (never serving a mix of builds), and
// then drops the old cache. Written by the build: {{{ BUILD }}} and
// {{{ FILES }}} are filled in.
'use strict';
const BUILD = '{{{ BUILD }}}';
const FILES = {{{ FILES }}};  // beside this worker
const PREFIX = 'ballgame-';
const CACHE = PREFIX + BUILD;

self.addEventListener('install', (event) => {
  // Checked with the server, so the files are this build's; the page has just
  // fetched them, so the server answers "not modified" and the browser's HTTP
  // cache gives their bytes (a phone's network carries them once).
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE).map((key) => caches.delete(key)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // This build's copy first (the page's options are in its address: ?seed=...), else the network.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
