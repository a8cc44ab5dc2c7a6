// The page side of the web host: the canvas, the persistent snapshot folder, the leave prompt, the back gesture and
// starting the sound (sharing and the gallery: share.js, gallery.js). Linked as emscripten's --pre-js, so it sees
// FS and IDBFS.
(function () {
  'use strict';
  var WRITABLE = '/writable';
  var FRAMES_KEPT = 600;  // frame times kept for the statistics (ten seconds at 60 fps)

  function $(id) { return document.getElementById(id); }

  var page = {
    leaving: false,
    firstFrameMs: null,
    frameMs: [],
    gameSeconds: 0,
    frames: 0,
    persisted: 0,  // snapshots written into the browser's storage so far in this visit
    context: null,

    // rects: x, y, width, height of each changed part of the frame, four integers each; the rest is on the
    // canvas already. The frame's bytes are read where they lie, without a copy.
    present: function (ptr, width, height, rects) {
      var canvas = $('canvas');
      if (!page.context) {
        page.context = canvas.getContext('2d', {alpha: false});
        // A browser may drop a canvas's picture (memory pressure, a tab in the background) and give it back blank.
        canvas.addEventListener('contextrestored', function () { page.canvasBlank = true; });
      }
      if (page.canvasBlank) rects = [0, 0, width, height];
      page.canvasBlank = false;
      if (rects.length > 0) {
        var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, width * height * 4), width, height);
        for (var i = 0; i < rects.length; i += 4) {
          page.context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
        }
      }
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now();
        document.body.classList.add('running');
      }
    },

    frameDone: function (ms, seconds) {
      page.gameSeconds += seconds;
      page.frames++;
      page.frameMs.push(ms);
      if (page.frameMs.length > FRAMES_KEPT) page.frameMs.shift();
    },

    fileWritten: function (name) {
      FS.syncfs(false, function (err) {
        if (err) {
          console.warn('starlume: ' + name + ' could not be kept in the browser\'s storage: ' + err);
        } else {
          page.persisted++;
        }
        Module.starlumeGallery.pictureAdded();
      });
    },

    share: function (title, link) { Module.starlumeShare.share(title, link); },

    askToLeave: function () { $('leave').hidden = false; },
    fatal: function (reason) {
      $('fatal-reason').textContent = reason;
      $('fatal').hidden = false;
    },
  };
  Module.starlumePage = page;

  // The snapshot folder lives in the browser's IndexedDB: read back before the game starts, written after each file.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(WRITABLE);
    FS.mount(IDBFS, {}, WRITABLE);
    addRunDependency('starlume-storage');
    FS.syncfs(true, function (err) {
      if (err) console.warn('starlume: the saved snapshots cannot be read: ' + err);
      removeRunDependency('starlume-storage');
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });

  // Browsers hold sound back until the player touches the page; touchstart does not count, touchend does.
  function wakeSound() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume().catch(function () {});
  }
  // The browser's back gesture becomes the back key. The extra history entry is pushed after a touch, since
  // browsers skip entries a page added on its own.
  var historyHeld = false;
  function holdHistory() {
    if (historyHeld) return;
    historyHeld = true;
    history.pushState({starlume: true}, '');
  }
  ['touchend', 'mouseup', 'keyup', 'click'].forEach(function (type) {
    window.addEventListener(type, function () {
      wakeSound();
      holdHistory();
    }, true);
  });
  window.addEventListener('popstate', function () {
    if (page.leaving) return;
    history.pushState({starlume: true}, '');
    if (Module.starlumeGallery.isOpen()) Module.starlumeGallery.close();
    else Module._starlume_back();
  });

  function wireButtons() {
    $('stay').onclick = function () { $('leave').hidden = true; };
    $('go').onclick = function () {
      $('leave').hidden = true;
      page.leaving = true;
      $('left').hidden = false;
    };
    $('again').onclick = function () { location.reload(); };
  }
  // starlume.js loads asynchronously: the page may be parsed already.
  if (document.readyState === 'loading') window.addEventListener('DOMContentLoaded', wireButtons);
  else wireButtons();
})();
