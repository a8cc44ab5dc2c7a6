// The picture gallery: a button in the home screen's top-right corner opens a sheet over the game's area with a
// thumbnail of every snapshot, newest first, each with save and share. While it is open the game takes no touches,
// and the back key or gesture closes it. Linked as emscripten's --pre-js, after share.js.
(function () {
  'use strict';
  var HOME_SCENE = 'HelloWorld';
  // The button: its size in design points, kept large enough for a finger and small enough for the corner.
  var BUTTON_PT = 120, BUTTON_MIN_PX = 56, BUTTON_MAX_PX = 96;
  var MARGIN_PT = 12;              // between the game area's edges and the button or the sheet
  var COLUMN_PX = 160;             // the sheet gets a column of thumbnails for every this many CSS pixels
  var COLUMNS_MIN = 2, COLUMNS_MAX = 4;
  var ACTION_MIN_PX = 48, ACTION_MAX_PX = 64;  // a picture's save and share buttons: finger-sized
  var ACTION_OF_COLUMN = 0.36;
  var TITLE_PT = 48, TITLE_MIN_PX = 16, TITLE_MAX_PX = 30;
  var CLOSE_MIN_PX = 48;

  function look() { return Module.starlumeLook; }
  function share() { return Module.starlumeShare; }
  function clamp(v, lo, hi) { return Math.min(Math.max(v, lo), hi); }

  var CSS =
      '#gallery-button { position: fixed; z-index: 1; padding: 0; border: 0; background: none; cursor: pointer;' +
      ' -webkit-tap-highlight-color: transparent; transition: transform .3s cubic-bezier(.3, 1.6, .5, 1); }' +
      '#gallery-button[hidden] { display: none; }' +
      '#gallery-button.away { transform: scale(0); }' +
      '#gallery-button:active { transform: scale(.9); }' +
      '#gallery-button img, #gallery button img { width: 100%; height: 100%; display: block; pointer-events: none; }' +
      '#gallery { position: fixed; inset: 0; z-index: 3; background: rgba(80, 30, 90, .45); touch-action: none; }' +
      '#gallery[hidden] { display: none; }' +
      '#gallery .gallery-sheet { position: fixed; box-sizing: border-box; display: flex; flex-direction: column;' +
      ' border-radius: 24px; border: 4px solid #fff; background: linear-gradient(#ffe3f1, #f3d4ff);' +
      ' box-shadow: 0 6px 30px rgba(90, 20, 80, .5); overflow: hidden; color: #8a3b86; }' +
      '#gallery .head { display: flex; align-items: center; justify-content: space-between; padding: 8px 8px 4px 16px; }' +
      '#gallery .title { font-weight: bold; }' +
      '#gallery button { padding: 0; border: 0; background: none; cursor: pointer; flex: none;' +
      ' -webkit-tap-highlight-color: transparent; }' +
      '#gallery button:active { transform: scale(.9); }' +
      '#gallery .grid { flex: 1; overflow-y: auto; overscroll-behavior: contain; touch-action: pan-y;' +
      ' display: grid; gap: 12px; padding: 8px 12px 16px; align-content: start; }' +
      '#gallery .card { display: flex; flex-direction: column; align-items: center; gap: 6px; min-width: 0; }' +
      '#gallery .thumb { width: 100%; aspect-ratio: 3 / 4; object-fit: cover; border-radius: 14px;' +
      ' border: 3px solid #fff; box-sizing: border-box; background: #fff; box-shadow: 0 2px 8px rgba(120, 40, 110, .3); }' +
      '#gallery .actions { display: flex; justify-content: center; gap: 8px; }' +
      '#gallery .empty { grid-column: 1 / -1; text-align: center; padding: 24px 8px; }';

  var button = null, overlay = null;
  var openUrls = [];  // the thumbnails' addresses, let go when the gallery closes
  var onHome = false;
  var showTimer = 0;

  function iconButton(className, picture, label, onTap) {
    var b = document.createElement('button');
    b.className = className;
    b.setAttribute('aria-label', label);
    b.title = label;
    var url = look().assetUrl(picture);
    if (url) {
      var img = document.createElement('img');
      img.src = url;
      img.alt = '';
      b.appendChild(img);
    } else {
      b.textContent = label;
    }
    b.onclick = onTap;
    return b;
  }

  function ensureButton() {
    if (button) return button;
    look().addStyle('gallery-style', CSS);
    button = iconButton('', 'gallery_btn.png', 'My pictures', open);
    button.id = 'gallery-button';
    button.hidden = true;
    button.className = 'away';
    document.body.appendChild(button);
    window.addEventListener('resize', layout);
    return button;
  }

  function ensureOverlay() {
    if (overlay) return overlay;
    ensureButton();
    overlay = document.createElement('div');
    overlay.id = 'gallery';
    overlay.hidden = true;
    overlay.setAttribute('role', 'dialog');
    overlay.setAttribute('aria-label', 'My pictures');
    var box = document.createElement('div');
    box.className = 'gallery-sheet';
    var head = document.createElement('div');
    head.className = 'head';
    var title = document.createElement('div');
    title.className = 'title';
    title.textContent = 'My pictures';
    head.appendChild(title);
    head.appendChild(iconButton('close', 'cancel_btn.png', 'Close', close));
    var cards = document.createElement('div');
    cards.className = 'grid';
    box.appendChild(head);
    box.appendChild(cards);
    overlay.appendChild(box);
    // A tap beside the sheet closes it; nothing under it reaches the game.
    overlay.addEventListener('click', function (e) { if (e.target === overlay) close(); });
    overlay.addEventListener('touchmove', function (e) { if (!cards.contains(e.target)) e.preventDefault(); },
                           {passive: false});
    document.body.appendChild(overlay);
    return overlay;
  }

  function layout() {
    var area = look().gameArea();
    var m = MARGIN_PT * area.fit;
    if (button) {
      var size = clamp(BUTTON_PT * area.fit, BUTTON_MIN_PX, BUTTON_MAX_PX);
      button.style.width = button.style.height = size + 'px';
      button.style.left = (area.left + area.width - m - size) + 'px';
      button.style.top = (area.top + m) + 'px';
    }
    if (isOpen()) {
      var box = overlay.firstChild;
      box.style.left = (area.left + m) + 'px';
      box.style.top = (area.top + m) + 'px';
      box.style.width = (area.width - 2 * m) + 'px';
      box.style.height = (area.height - 2 * m) + 'px';
      box.style.fontFamily = look().fontFamily();
      box.style.fontSize = clamp(TITLE_PT * area.fit, TITLE_MIN_PX, TITLE_MAX_PX) + 'px';
      var columns = clamp(Math.floor((area.width - 2 * m) / COLUMN_PX), COLUMNS_MIN, COLUMNS_MAX);
      grid().style.gridTemplateColumns = 'repeat(' + columns + ', minmax(0, 1fr))';
      var column = (area.width - 2 * m) / columns;
      var action = clamp(column * ACTION_OF_COLUMN, ACTION_MIN_PX, ACTION_MAX_PX);
      Array.prototype.forEach.call(grid().querySelectorAll('.actions button'), function (b) {
        b.style.width = b.style.height = action + 'px';
      });
      var closeButton = box.querySelector('.close');
      closeButton.style.width = closeButton.style.height = Math.max(action, CLOSE_MIN_PX) + 'px';
    }
  }

  function card(name) {
    var c = document.createElement('div');
    c.className = 'card';
    c.dataset.name = name;
    var img = document.createElement('img');
    img.className = 'thumb';
    img.alt = name;
    img.loading = 'lazy';
    img.decoding = 'async';
    var file = share().pictureFile(name);
    if (file) {
      var url = URL.createObjectURL(file);
      openUrls.push(url);
      img.src = url;
    }
    var actions = document.createElement('div');
    actions.className = 'actions';
    actions.appendChild(iconButton('save', 'save_btn.png', 'Save', function () { share().save(name); }));
    actions.appendChild(iconButton('share', 'share_btn.png', 'Share', function () { share().sharePicture(name); }));
    c.appendChild(img);
    c.appendChild(actions);
    return c;
  }

  function fill() {
    var cards = grid();
    cards.textContent = '';
    var names = share().pictures();
    names.forEach(function (name) { cards.appendChild(card(name)); });
    if (!names.length) {
      var empty = document.createElement('div');
      empty.className = 'empty';
      empty.textContent = 'No pictures yet. Take one with the camera in the makeup or the dress-up!';
      cards.appendChild(empty);
    }
  }

  function isOpen() { return !!overlay && !overlay.hidden; }
  function grid() { return overlay.firstChild.lastChild; }

  function letGo() {
    openUrls.forEach(function (url) { URL.revokeObjectURL(url); });
    openUrls = [];
  }

  function open() {
    ensureOverlay();
    letGo();
    overlay.hidden = false;
    fill();
    layout();
    grid().scrollTop = 0;
  }

  function close() {
    if (!isOpen()) return;
    overlay.hidden = true;
    grid().textContent = '';
    letGo();
  }

  function showButton(shown) {
    var b = ensureButton();
    clearTimeout(showTimer);
    if (!shown) {
      b.hidden = true;
      b.className = 'away';
      return;
    }
    layout();
    b.hidden = false;
    // One frame later, so the button pops in from nothing.
    requestAnimationFrame(function () { requestAnimationFrame(function () { b.className = ''; }); });
  }

  // The back key (and, through page.js, the browser's back gesture) closes the gallery before it reaches the game.
  ['keydown', 'keyup'].forEach(function (type) {
    window.addEventListener(type, function (e) {
      if (!isOpen() || (e.key !== 'Escape' && e.key !== 'Backspace')) return;
      e.stopPropagation();
      e.preventDefault();
      if (type === 'keyup') close();
    }, true);
  });

  Module.starlumeGallery = {
    isOpen: isOpen,
    open: open,
    close: close,
    openUrls: function () { return openUrls.length; },
    // A "[scene] run CLASS" or "[scene] replace CLASS SECONDS" line: the button shows on the home screen once its
    // fade is over, and goes as soon as any scene change is asked for.
    sceneTraced: function (line) {
      var m = /^\[scene\] (run|replace) (\S+)(?: (\S+))?/.exec(line);
      if (!m) return;
      onHome = m[2] === HOME_SCENE;
      showButton(false);
      close();
      if (onHome) showTimer = setTimeout(function () { showButton(onHome); }, 1000 * (Number(m[3]) || 0));
    },
    // A new picture was kept: an open gallery shows it.
    pictureAdded: function () { if (isOpen()) open(); },
  };
})();
