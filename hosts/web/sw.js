// The service worker: keeps one whole version of the site (page, code, data, icons) in the browser's cache and
// answers from it first, so the game starts offline and without waiting on the network after the first visit.
// The build writes the file list below (stamp_site.py); a new build is a new version with a cache of its own.
'use strict';
var SITE = @STARLUME_SITE@;
var PREFIX = 'starlume-';
var CACHE = PREFIX + SITE.version;
var PAGE = 'index.html';

function siteUrl(name) { return new URL(name, self.registration.scope).href; }

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? '0' : '') + b.toString(16); })
      .join('');
}

// One file of this version, checked against the build's size and hash: a server in the middle of a deploy (or an
// HTTP cache with an older copy) must not slip a file of another version into this one.
function fetchChecked(name, expected) {
  var attempt = function (mode) {
    return fetch(siteUrl(name), {cache: mode, credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      return response.clone().arrayBuffer().then(function (bytes) {
        if (bytes.byteLength !== expected.size) return null;
        return crypto.subtle.digest('SHA-256', bytes).then(function (d) {
          return hex(d) === expected.sha256 ? response : null;
        });
      });
    });
  };
  // The HTTP cache usually has what the page has just downloaded; only a stale copy sends us to the network.
  return attempt('default').then(function (r) { return r || attempt('reload'); }).then(function (r) {
    if (!r) throw new Error(name + ' on the server is not the one of version ' + SITE.version);
    return r;
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(SITE.files).map(function (name) {
      return cache.match(siteUrl(name)).then(function (kept) {
        return kept || fetchChecked(name, SITE.files[name]).then(function (r) { return cache.put(siteUrl(name), r); });
      });
    }));
  }).catch(function (e) {
    // A half-filled cache is never used: it goes, and the old version goes on serving until the next try.
    return caches.delete(CACHE).then(function () { throw e; });
  }));
});

// A waiting version takes over only when a page asks, before that page has loaded anything of the old one.
self.addEventListener('message', function (event) {
  if (event.data && event.data.type === 'starlume-take-new-version') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf(PREFIX) === 0 && k !== CACHE; })
        .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The cached name a request stands for: a file of the site, or the page for any navigation inside it.
function cachedName(request) {
  if (request.method !== 'GET') return null;
  var scope = self.registration.scope;
  if (request.url.indexOf(scope) !== 0) return null;
  if (request.mode === 'navigate') return PAGE;
  var name = request.url.slice(scope.length).split(/[?#]/)[0];
  return Object.prototype.hasOwnProperty.call(SITE.files, name) ? name : null;
}

self.addEventListener('fetch', function (event) {
  var name = cachedName(event.request);
  if (!name) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(siteUrl(name));
  }).then(function (kept) { return kept || fetch(event.request); }));
});
