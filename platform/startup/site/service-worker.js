// The site kept for a start without network: cached whole at the first visit, then served from the
// cache. A new site has another cache name (made from its files' contents) and replaces the old.
const CACHE = '@CACHE_NAME@';
const FILES = [@CACHED_FILES@];

self.addEventListener('install', (event) => {
  // The page is fetched once and kept under the folder's own address too.
  const cached = caches.open(CACHE).then((cache) => cache.addAll(FILES)
    .then(() => cache.match('index.html'))
    .then((page) => cache.put('./', page)));
  // Where the browser can, the site's requests are answered from that cache without this worker,
  // which then never holds up a visit's first frame; what the cache lacks is fetched. An address
  // with a query is left to the worker below, which finds the file without it.
  let routed = Promise.resolve();
  if (event.addRoutes && typeof URLPattern === 'function') {
    const pattern = new URLPattern({ pathname: new URL(self.registration.scope).pathname + '*', search: '' });
    routed = event.addRoutes({ condition: { requestMethod: 'GET', urlPattern: pattern }, source: { cacheName: CACHE } })
      .catch(() => {});
  }
  event.waitUntil(Promise.all([cached, routed]).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const old = (name) => name.startsWith('vornik-') && name !== CACHE;
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
