// The page's service worker. On the first visit it keeps every file of this build (the page,
// its manifest, the program, the assets, the sounds) in a cache of the build's own, so that the
// page opens and plays with no network at all; the packager fills in the list and a version
// that changes with it. The page comes from the network while there is one (a new build shows
// at once), else it is the page this cache was filled for, which names only files in it; every
// other file has a name that changes with its content, so the cache's copy is always right. A
// new build's worker takes over and drops the old cache.
"use strict";

const version = /*VERSION*/"";
const files = /*CACHE*/[];
const cacheName = "scrapbook-" + version;
const pageKey = "./";

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith("scrapbook-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() => caches.open(cacheName)
      .then((cache) => cache.match(pageKey))
      .then((kept) => kept || Response.error())));
    return;
  }
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request))
    .then((kept) => kept || fetch(request)));
});
