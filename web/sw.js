// The page's service worker: keeps the whole site of one build in the browser, so a second visit
// starts at once and a visit without network starts the game. The build writes its version (a
// hash of the site's files) and the list of files below; a new build is a new worker, which
// fetches the new site, takes over and drops the old one.
'use strict';

const VERSION = '@OQ_SITE_VERSION@';
const FILES = '@OQ_SITE_FILES@'.split(' ');
const CACHE = `orbitalquiz-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Past the browser's HTTP cache: a host may let it keep the last build's files.
      await cache.addAll(FILES.map((name) => new Request(name, { cache: 'reload' })));
      // The new site takes over at once. A page of the old build has fetched its files by now (it
      // reads them from the old cache while this worker downloads the whole new site).
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith('orbitalquiz-') && name !== CACHE) await caches.delete(name);
      }
    })(),
  );
});

// The site's own files come from the cache, the page itself whatever its query; anything else
// (the build's .gz twins, a file the site does not have) goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (!FILES.includes(name)) return;
  event.respondWith(
    (async () => (await caches.match(name, { cacheName: CACHE })) || fetch(request))(),
  );
});
