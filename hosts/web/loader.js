// The page's loader: downloads the game's code and data itself, so the bar on the page counts their real bytes from
// the first paint; a broken or stalled download says so, and "Try again" asks only for the bytes still missing.
// Then the game starts from those bytes. The build fills in the sizes and hashes below (stamp_site.py).
(function () {
  'use strict';
  var SITE = @STARLUME_SITE@;
  var STALL_MS = 15000;  // no new byte for this long: the download has stopped
  var WATCH_MS = 500;    // how often the stall is looked for
  var CODE = 'starlume.js', WASM = 'starlume.wasm', DATA = 'starlume.data';
  var TAKE_NEW_VERSION = 'starlume-take-new-version';
  var MANIFEST = 'manifest.webmanifest';
  var SWITCH_WAIT_MS = 5000;  // a new version that does not take over by then waits for the visit after
  // What the page says when loading goes wrong: a child reads the first line, a grown-up the second.
  var PROBLEMS = {
    offline: ['Oops! The game got lost on its way to you.', 'Check the internet, then try again.', 'Try again'],
    stalled: ['The game stopped coming\u2026', 'Check the internet, then try again.', 'Try again'],
    updated: ['A new Starlume has just arrived!', 'Load it to play.', 'Load it'],
    broken: ['This browser cannot play the game.', 'Try again, or try another browser.', 'Try again'],
  };

  function $(id) { return document.getElementById(id); }

  function Problem(kind, detail) {
    this.kind = kind;
    this.message = detail;
  }

  // One file of the game: its bytes so far, kept across tries, so a retry asks the server only for the rest.
  function Download(name) {
    this.name = name;
    this.size = SITE.files[name].size;
    this.sha256 = SITE.files[name].sha256;
    this.restart();
  }

  Download.prototype.restart = function () {
    this.chunks = [];
    this.received = 0;
    this.validator = null;
    this.done = false;
    this.bytes = null;  // the whole file, once complete and checked, until the game takes it
  };

  // A strong validator tells the server which file our bytes so far came from; a weak one cannot resume.
  function validatorOf(response) {
    var tag = response.headers.get('ETag');
    if (tag && tag.indexOf('W/') !== 0) return tag;
    return response.headers.get('Last-Modified');
  }

  function resumesAt(response, offset) {
    var range = /^bytes (\d+)-/.exec(response.headers.get('Content-Range') || '');
    return range !== null && Number(range[1]) === offset;
  }

  Download.prototype.fetch = function (signal, onBytes) {
    var self = this;
    var token = self.token = {};  // a reader of an earlier, abandoned try adds nothing
    // Every byte came before the line broke: nothing to ask for (a range past the end would be refused).
    if (self.received === self.size) return Promise.resolve().then(function () { return self.finish(); });
    var headers = {};
    if (self.received > 0 && self.validator) {
      headers.Range = 'bytes=' + self.received + '-';
      headers['If-Range'] = self.validator;
    } else {
      self.restart();
    }
    return fetch(self.name, {headers: headers, signal: signal, credentials: 'same-origin'}).then(function (response) {
      if (response.status === 206 && resumesAt(response, self.received)) {
        // the rest of the file follows
      } else if (response.status === 200) {
        self.restart();  // the server sends the whole file again
      } else {
        throw new Problem('offline', self.name + ': HTTP ' + response.status);
      }
      self.validator = validatorOf(response);
      var reader = response.body.getReader();
      var pump = function () {
        return reader.read().then(function (part) {
          if (part.done || token !== self.token) return;
          self.chunks.push(part.value);
          self.received += part.value.length;
          onBytes();
          return pump();
        });
      };
      return pump();
    }).then(function () { return self.finish(); });
  };

  Download.prototype.finish = function () {
    var self = this;
    if (self.received < self.size) throw new Problem('offline', self.name + ' ended after ' + self.received + ' bytes');
    var bytes = new Uint8Array(self.received);
    var at = 0;
    self.chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
    self.chunks = [];
    // Bytes of another build (the site was updated meanwhile) must never run with this page's other files.
    var other = function () {
      self.restart();
      return new Problem('updated', self.name + ' on the server belongs to another version than ' + SITE.version);
    };
    if (bytes.length !== self.size) throw other();
    // Hashing needs a secure page (https or localhost); elsewhere the size is the check.
    if (!(window.crypto && crypto.subtle)) {
      self.keep(bytes);
      return;
    }
    return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
      var hex = Array.prototype.map.call(new Uint8Array(digest), function (b) {
        return (b < 16 ? '0' : '') + b.toString(16);
      });
      if (hex.join('') !== self.sha256) throw other();
      self.keep(bytes);
    });
  };

  Download.prototype.keep = function (bytes) {
    this.bytes = bytes;
    this.done = true;
  };

  // The bytes go to the game once; the page keeps no second copy of several megabytes.
  Download.prototype.take = function () {
    var bytes = this.bytes;
    this.bytes = null;
    return bytes;
  };

  var downloads = [new Download(CODE), new Download(WASM), new Download(DATA)];
  var total = downloads.reduce(function (n, d) { return n + d.size; }, 0);
  var compiled = null;    // the code compiles while the data is still coming
  var started = false;
  var problemKind = null;
  // What the loader is doing, for the browser test and anyone curious in the console.
  var page = {version: SITE.version, attempts: 0, problem: null, fraction: 0};
  Module.starlumeLoader = page;

  function byName(name) { return downloads.filter(function (d) { return d.name === name; })[0]; }

  function showProgress() {
    var got = downloads.reduce(function (n, d) { return n + Math.min(d.received, d.size); }, 0);
    page.fraction = got / total;
    var percent = Math.floor(100 * page.fraction);
    $('load-fill').style.width = (100 * page.fraction).toFixed(1) + '%';
    $('load-percent').textContent = percent + ' %';
    $('loading').setAttribute('aria-valuenow', String(percent));
  }

  function showProblem(problem) {
    var kind = problem instanceof Problem ? problem.kind : 'offline';
    var text = PROBLEMS[kind];
    problemKind = kind;
    page.problem = kind;
    console.warn('starlume: loading stopped (' + kind + '): ' + (problem && problem.message || problem));
    $('load-problem-title').textContent = text[0];
    $('load-problem-hint').textContent = text[1];
    $('load-retry').textContent = text[2];
    $('loading').classList.add('problem');
  }

  function fetchAll() {
    page.attempts++;
    page.problem = null;
    $('loading').classList.remove('problem');
    var controller = new AbortController();
    var lastByte = Date.now();
    var stalled = false;
    var watch = setInterval(function () {
      if (Date.now() - lastByte < STALL_MS) return;
      stalled = true;
      controller.abort();
    }, WATCH_MS);
    var pending = downloads.filter(function (d) { return !d.done; }).map(function (d) {
      return d.fetch(controller.signal, function () {
        lastByte = Date.now();
        showProgress();
      }).then(function () {
        if (d.name !== WASM) return;
        compiled = WebAssembly.compile(d.take());  // compiling copies the bytes
        compiled.catch(function () {});  // a failure is shown where the game asks for the code
      });
    });
    Promise.all(pending).then(function () {
      clearInterval(watch);
      start();
    }, function (e) {
      clearInterval(watch);
      controller.abort();  // the other files stop too; what they have so far is kept for the retry
      showProblem(stalled ? new Problem('stalled', 'no bytes for ' + STALL_MS / 1000 + ' s') : e);
    });
  }

  function start() {
    started = true;
    showProgress();
    $('loading').classList.add('ready');
    var code = byName(CODE).take(), data = byName(DATA);
    Module.getPreloadedPackage = function () { return data.take().buffer; };
    Module.instantiateWasm = function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (e) { showProblem(new Problem('broken', String(e))); });
      return {};
    };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
    script.onload = function () { URL.revokeObjectURL(script.src); };
    script.onerror = function () { showProblem(new Problem('broken', CODE + ' did not run')); };
    document.body.appendChild(script);
    keepForOffline();
  }

  // The service worker keeps this version for offline play and installing; it exists only on https or localhost.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('starlume: the game cannot be kept for offline play: ' + e);
    });
  }

  // A version that arrived on an earlier visit takes over now, before this page has run anything of the old one:
  // the page reloads once into it. Resolves false when this page goes on loading the version it has.
  function takeWaitingVersion() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return Promise.resolve(false);
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (!started) location.reload();
    });
    return navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting) return false;
      registration.waiting.postMessage({type: TAKE_NEW_VERSION});
      return new Promise(function (resolve) { setTimeout(resolve, SWITCH_WAIT_MS, false); });
    }, function () { return false; });
  }

  // The manifest makes the page installable. It is linked only now: Chromium's install checks, which start when a
  // page with a manifest loads, keep the old worker busy for half a minute, and the new version would wait that long.
  function linkManifest() {
    var link = document.createElement('link');
    link.rel = 'manifest';
    link.href = MANIFEST;
    document.head.appendChild(link);
  }

  $('load-retry').onclick = function () {
    if (problemKind === 'updated' || problemKind === 'broken') location.reload();
    else fetchAll();
  };
  showProgress();
  takeWaitingVersion().then(function () {
    linkManifest();
    fetchAll();
  });
})();
