// Keeps a copy of the game so a returning player starts at once, with or
// without a network. The cache is named after the build's content (the build
// writes its id below), so a new build is a new worker: the browser installs
// it in the background while the old copy keeps answering, and the page
// offers "New version: tap to update" once it is ready. Anything the copy
// lacks goes to the network, which gets 3 seconds before an older copy
// answers instead.
"use strict";

const BUILD = "__FARM_BUILD_ID__";
const CACHE = "farmstead-" + BUILD;
const SITE = [
  "./", "index.html", "page.js", "page.css", "manifest.webmanifest", "turn-phone.svg",
  "icon.svg", "icon-128.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
  "farmstead.js", "farmstead.wasm", "farmstead.data",
];
const NETWORK_TIMEOUT_MS = 3000;

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache: a host's max-age must not hand the new
  // worker the old build's files.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(SITE.map((url) => new Request(url, { cache: "no-cache" })))));
  // No skipWaiting here: a page running the old build keeps its files until
  // the player taps the update notice (or every page of the game is closed).
});

self.addEventListener("message", (event) => {
  if (event.data && event.data.type === "farm-update") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((n) => n.startsWith("farmstead-") && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The network's answer, or a rejection after the timeout.
function fetchWithin(request, ms) {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), ms);
  return fetch(request, { signal: controller.signal }).finally(() => clearTimeout(timer));
}

async function answer(request) {
  const cache = await caches.open(CACHE);
  // The page's address carries test options (?scene=, ?seed=): the same page.
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  try {
    const response = await fetchWithin(request, NETWORK_TIMEOUT_MS);
    return response;
  } catch (e) {
    const older = await caches.match(request, { ignoreSearch: true });
    if (older) return older;
    if (request.mode === "navigate") {
      const page = await cache.match("index.html");
      if (page) return page;
    }
    return Response.error();
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
