// Keeps a copy of the game so it starts with no network after its first
// visit. The network comes first while there is one (so an update is seen at
// once); the copy answers when it is not there.
"use strict";

const CACHE = "farmstead-v1";
const SITE = [
  "./", "index.html", "page.js", "page.css", "manifest.webmanifest", "turn-phone.svg",
  "icon.svg", "icon-128.png", "farmstead.js", "farmstead.wasm", "farmstead.data",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    // Only whole answers are kept: a partial or failed one would break the offline start.
    if (response.ok && response.status === 200) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((cached) => {
    if (cached) return cached;
    return caches.match("index.html").then((page) =>
      request.mode === "navigate" && page ? page : Response.error());
  })));
});
