// What the page draws beside the game shares the game's look: its area on the screen, its font and its buttons'
// pictures (read from the packed assets), and the page's style sheets. Linked as emscripten's --pre-js, after page.js.
(function () {
  'use strict';
  var DESIGN_W = 768, DESIGN_H = 1024;  // the design frame, shown whole in the middle of the canvas
  var ASSETS = '/assets/';
  var FONT_FILE = 'fonts/arial.ttf';     // the game's own rounded font, under the name the game reads it by
  var FONT_FAMILY = 'StarlumeFont';

  var urls = {};
  var fontAsked = false;

  var look = {
    // The design frame on the page, in CSS pixels, and the CSS pixels of one design point.
    gameArea: function () {
      var canvas = document.getElementById('canvas');
      var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: innerWidth, height: innerHeight};
      var fit = Math.min(r.width / DESIGN_W, r.height / DESIGN_H);
      return {left: r.left + (r.width - DESIGN_W * fit) / 2, top: r.top + (r.height - DESIGN_H * fit) / 2,
              width: DESIGN_W * fit, height: DESIGN_H * fit, fit: fit};
    },

    // The address of a picture among the game's assets, or '' when it cannot be read (said once, on the console).
    assetUrl: function (name) {
      if (name in urls) return urls[name];
      try {
        urls[name] = URL.createObjectURL(new Blob([FS.readFile(ASSETS + name)], {type: 'image/png'}));
      } catch (e) {
        console.warn('starlume: the page cannot show ' + name + ': ' + e);
        urls[name] = '';
      }
      return urls[name];
    },

    // The game's font for the page's words, loaded from the assets the first time anything asks; until then, and
    // if it cannot be read, the browser's rounded sans-serif stands in.
    fontFamily: function () {
      if (!fontAsked && typeof FontFace !== 'undefined') {
        fontAsked = true;
        try {
          var face = new FontFace(FONT_FAMILY, FS.readFile(ASSETS + FONT_FILE));
          face.load().then(function (loaded) { document.fonts.add(loaded); }, function (e) {
            console.warn('starlume: the page cannot use the game\'s font: ' + e);
          });
        } catch (e) {
          console.warn('starlume: the page cannot read the game\'s font: ' + e);
        }
      }
      return FONT_FAMILY + ', "Comfortaa", "Arial Rounded MT Bold", sans-serif';
    },

    // Adds a style sheet to the page once, under an id of its own.
    addStyle: function (id, css) {
      if (document.getElementById(id)) return;
      var style = document.createElement('style');
      style.id = id;
      style.textContent = css;
      document.head.appendChild(style);
    },
  };
  Module.starlumeLook = look;
})();
