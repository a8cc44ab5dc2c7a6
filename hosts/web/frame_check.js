// Switches in the page's address that make a run repeatable, for comparing pictures between builds and paths:
// clock=fixed (every frame is 1/60 s of game time), stopAt=N (the game pauses after its N-th frame),
// kernels=NAME (the renderer's row kernels: "plain" lets pixman's own paths draw), pixman=generic (pixman's plain C
// paths, not its SSE2 ones), frames=whole (every frame drawn, converted and put whole, as before only the changes
// were), no-guide (the game's hand that shows the next step stays away, as --no-guide does natively). Linked
// after page.js as a --pre-js.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var switches = {
    fixedFrameSeconds: query.get('clock') === 'fixed' ? 1 / 60 : 0,
    wholeFrames: query.get('frames') === 'whole',
    stopAt: parseInt(query.get('stopAt'), 10) || 0,
    noGuide: query.has('no-guide'),
  };
  Module.starlumeSwitches = switches;
  // The environment the engine and pixman read as they start.
  var environment = {
    STARLUME_ROW_KERNELS: query.get('kernels'),
    PIXMAN_DISABLE: query.get('pixman') === 'generic' ? 'sse2' : null,
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    Object.keys(environment).forEach(function (name) { if (environment[name]) ENV[name] = environment[name]; });
  });
  if (switches.stopAt > 0) {
    var page = Module.starlumePage, done = page.frameDone;
    page.frameDone = function (ms, seconds) {
      done(ms, seconds);
      if (page.frames === switches.stopAt) {
        Module.pauseMainLoop();
        page.stopped = true;
      }
    };
    // Runs the stopped game on for `frames` frames; touches given while it stood land in the first of them, so
    // a run played this way is the same every time.
    switches.runFor = function (frames) {
      switches.stopAt = page.frames + frames;
      page.stopped = false;
      Module.resumeMainLoop();
    };
  }
})();
