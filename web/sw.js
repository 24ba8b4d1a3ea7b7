// The page's service worker: keeps the whole site of one build in the browser, so a second visit
// starts at once and a visit without network starts the game. The build writes its version (a
// hash of the site's files) and the list of files below; a new build is a new worker, which
// keeps the new site, takes over and drops the old one.
'use strict';

const VERSION = '@OQ_SITE_VERSION@';
const FILES = '@OQ_SITE_FILES@'.split(' ');
const PREFIX = 'orbitalquiz-';
const CACHE = `${PREFIX}${VERSION}`;

// A file of the site through the browser's HTTP cache, asking the host whether the copy there is
// still this build's ('no-cache': a host may let the cache keep the last build's files). The page
// is asked for as the address players open, the folder, whose copy this visit's navigation left
// in the cache; by its own name on a host that answers the folder with something else.
async function fetchKept(name) {
  const ask = (url) => fetch(new Request(url, { cache: 'no-cache' }));
  if (name === 'index.html') {
    const folder = await ask('./');
    if (folder.ok && /html/.test(folder.headers.get('Content-Type') || '')) return folder;
  }
  return ask(name);
}

// A response as the cache keeps it: one that came through a redirect cannot answer a navigation.
async function keepable(response) {
  if (!response.redirected) return response;
  return new Response(await response.blob(), { status: response.status, statusText: response.statusText, headers: response.headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      try {
        // On the first visit the files the page has just loaded come back as answers of a few
        // bytes.
        await Promise.all(
          FILES.map(async (name) => {
            const response = await fetchKept(name);
            if (!response.ok) throw new Error(`${name}: ${response.status}`);
            await cache.put(name, await keepable(response));
          }),
        );
      } catch (error) {
        await caches.delete(CACHE); // half a site is no site: the next visit tries again
        throw error;
      }
      // The new site takes over as soon as the browser lets it (about a second here); until then
      // the old worker answers navigations from it too (see cacheFor).
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
      }
    })(),
  );
});

// The cache each page (client) was answered from, so that a page and its files are one build's:
// the last few pages' (a page asks for its files in its first second).
const cacheOfClient = new Map();
function remember(clientId, cacheName) {
  cacheOfClient.set(clientId, cacheName);
  if (cacheOfClient.size > 16) cacheOfClient.delete(cacheOfClient.keys().next().value);
}

// The cache for a new page: this build's, or a newer build's once its worker has kept the whole
// site and waits to take over (a worker that failed to keep it deleted its cache), so the first
// navigation after a new build is fetched gets it.
async function cacheForNavigation() {
  if (!self.registration.waiting) return CACHE;
  return (await caches.keys()).find((name) => name.startsWith(PREFIX) && name !== CACHE) || CACHE;
}

// The site's own files come from the cache, the page itself whatever its query; anything else
// (the build's .gz twins, a file the site does not have) goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  const navigation = request.mode === 'navigate';
  if (name === '' && navigation) name = 'index.html';
  if (!FILES.includes(name)) return;
  event.respondWith(
    (async () => {
      let cacheName = cacheOfClient.get(event.clientId) || CACHE;
      if (navigation) {
        cacheName = await cacheForNavigation();
        if (event.resultingClientId) remember(event.resultingClientId, cacheName);
      }
      return (await caches.match(name, { cacheName })) || fetch(request);
    })(),
  );
});
