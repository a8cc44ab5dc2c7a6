// Switches in the page's address that make a run repeatable, for comparing pictures between builds and paths:
// clock=fixed (every frame is 1/60 s of game time), stopAt=N (the game pauses after its N-th frame),
// kernels=NAME (the renderer's row kernels: "plain" lets pixman's own paths draw), frames=whole (every frame
// drawn, converted and put whole, as before only the changes were). Linked after page.js as a --pre-js.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var switches = {
    fixedFrameSeconds: query.get('clock') === 'fixed' ? 1 / 60 : 0,
    wholeFrames: query.get('frames') === 'whole',
    stopAt: parseInt(query.get('stopAt'), 10) || 0,
  };
  Module.starlumeSwitches = switches;
  var kernels = query.get('kernels');
  if (kernels) {
    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () { ENV.STARLUME_ROW_KERNELS = kernels; });
  }
  if (switches.stopAt > 0) {
    var page = Module.starlumePage, done = page.frameDone;
    page.frameDone = function (ms, seconds) {
      done(ms, seconds);
      if (page.frames === switches.stopAt) {
        Module.pauseMainLoop();
        page.stopped = true;
      }
    };
  }
})();
