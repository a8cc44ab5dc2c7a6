// Sharing and saving the pictures of the snapshot folder. Where the browser can share files, share sends a
// picture (the newest, when the game asks) with the game's title and link; elsewhere the picture is downloaded, the
// link copied, and a short message says so, low in the game's area under the snapshot panel's buttons, taking no
// touches. Linked as emscripten's --pre-js, after page_look.js.
(function () {
  'use strict';
  var WRITABLE = '/writable';
  var PICTURE = /^screenshot(\d+)\.png$/;
  var MESSAGE_MS = 2500;
  // The game asks for a share when a touch begins, and browsers let a page share, download or copy only just after
  // the player's gesture: a share asked for without one waits for the finger to lift, at most this long.
  var GESTURE_WAIT_MS = 10000;
  var URL_KEPT_MS = 10000;  // a downloaded picture's address outlives the download's start by this long
  // The snapshot panel's share and next buttons sit 38 points above the bottom of the picture, which is shown at
  // 0.7 around the design centre: pulsing, they reach down to 139 points above the design frame's bottom. The
  // message stays between these two heights (design points above the bottom).
  var MESSAGE_CEILING_PT = 128, MESSAGE_FLOOR_PT = 10;
  var MESSAGE_FONT_PT = 34;
  var MESSAGE_FONT_MIN_PX = 12, MESSAGE_FONT_MAX_PX = 22;
  var MESSAGE_BOX_FONTS = 2.1;  // the message's height in font sizes: one line and its padding
  var REMEMBERED = 'starlume.share';  // the title and link the game last shared, for sharing from the gallery

  function look() { return Module.starlumeLook; }

  // The pictures in the snapshot folder, newest (highest number: the numbering goes on across visits) first.
  function pictures() {
    var names;
    try {
      names = FS.readdir(WRITABLE);
    } catch (e) {
      return [];
    }
    return names.map(function (n) { return PICTURE.exec(n); }).filter(Boolean)
        .sort(function (a, b) { return Number(b[1]) - Number(a[1]); }).map(function (m) { return m[0]; });
  }

  function pictureFile(name) {
    try {
      return new File([FS.readFile(WRITABLE + '/' + name)], name, {type: 'image/png'});
    } catch (e) {
      console.warn('starlume: the picture ' + name + ' cannot be read: ' + e);
      return null;
    }
  }

  // ---- the message ----
  function messageElement() {
    var el = document.getElementById('starlume-message');
    if (el) return el;
    look().addStyle('starlume-message-style',
        '#starlume-message { position: fixed; z-index: 4; transform: translateX(-50%); pointer-events: none;' +
        ' box-sizing: border-box; white-space: nowrap; overflow: hidden; text-overflow: ellipsis;' +
        ' padding: .3em 1em; border-radius: 1.2em; border: 2px solid #fff; color: #fff;' +
        ' background: linear-gradient(#ff8fbf, #c77dff); box-shadow: 0 2px 10px rgba(120, 40, 110, .45);' +
        ' text-shadow: 0 1px 2px rgba(90, 20, 80, .5); line-height: 1.25; }' +
        '#starlume-message[hidden] { display: none; }');
    el = document.createElement('div');
    el.id = 'starlume-message';
    el.setAttribute('role', 'status');
    el.hidden = true;
    document.body.appendChild(el);
    window.addEventListener('resize', function () { if (!el.hidden) place(el); });
    return el;
  }

  function place(el) {
    var area = look().gameArea();
    var strip = (MESSAGE_CEILING_PT - MESSAGE_FLOOR_PT) * area.fit;
    var font = Math.min(Math.max(MESSAGE_FONT_PT * area.fit, MESSAGE_FONT_MIN_PX), MESSAGE_FONT_MAX_PX,
                        strip / MESSAGE_BOX_FONTS);
    var floor = MESSAGE_FLOOR_PT * area.fit;
    el.style.fontFamily = look().fontFamily();
    el.style.fontSize = font + 'px';
    el.style.left = (area.left + area.width / 2) + 'px';
    el.style.top = (area.top + area.height - floor - font * MESSAGE_BOX_FONTS) + 'px';
    el.style.height = (font * MESSAGE_BOX_FONTS) + 'px';
    el.style.maxWidth = (area.width - 2 * floor) + 'px';
  }

  function say(text) {
    var el = messageElement();
    el.textContent = text;
    place(el);
    el.hidden = false;
    clearTimeout(say.timer);
    say.timer = setTimeout(function () { el.hidden = true; }, MESSAGE_MS);
  }

  // ---- waiting for the player's gesture ----
  var waiting = null;
  function afterGesture(action) {
    var activation = navigator.userActivation;
    if (!activation || activation.isActive) {
      action();
      return;
    }
    waiting = {action: action, until: performance.now() + GESTURE_WAIT_MS};
  }
  ['touchend', 'mouseup', 'keyup', 'click'].forEach(function (type) {
    window.addEventListener(type, function () {
      var w = waiting;
      waiting = null;
      if (w && performance.now() <= w.until) w.action();
    }, true);
  });

  // ---- saving and copying ----
  function download(file) {
    var url = URL.createObjectURL(file);
    var a = document.createElement('a');
    a.href = url;
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, URL_KEPT_MS);
  }

  function copyText(text) {
    // The clipboard API needs a secure page (https or localhost); a phone on the local network has neither.
    if (navigator.clipboard && window.isSecureContext) return navigator.clipboard.writeText(text);
    var area = document.createElement('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    var copied = document.execCommand('copy');
    area.remove();
    return copied ? Promise.resolve() : Promise.reject(new Error('the browser refused to copy'));
  }

  var SAID = {
    'saved copied': 'Picture saved, link copied',
    'saved': 'Picture saved',
    'copied': 'Link copied',
    '': 'Oh no, that did not work. Try again!',
  };

  function saveAndCopy(file, text) {
    if (file) download(file);
    var copying = text ? copyText(text).then(function () { return true; }, function (e) {
      console.warn('starlume: cannot copy the link: ' + e);
      return false;
    }) : Promise.resolve(false);
    return copying.then(function (copied) {
      say(SAID[[file ? 'saved' : '', copied ? 'copied' : ''].filter(Boolean).join(' ')]);
    });
  }

  function remember(title, link) {
    try {
      localStorage.setItem(REMEMBERED, JSON.stringify({title: title, link: link}));
    } catch (e) { /* private browsing keeps nothing: the gallery then shares the picture with the page's title */ }
  }

  function remembered() {
    try {
      var kept = JSON.parse(localStorage.getItem(REMEMBERED) || 'null');
      if (kept && typeof kept.title === 'string') return kept;
    } catch (e) { /* nothing kept */ }
    return {title: document.title, link: ''};
  }

  function send(title, link, name) {
    var file = name ? pictureFile(name) : null;
    var text = [title, link].filter(Boolean).join(' ');
    var data = {title: title, text: title, url: link || undefined};
    if (file && navigator.canShare && navigator.canShare({files: [file]})) data.files = [file];
    else if (file || !navigator.share) return saveAndCopy(file, text);
    return navigator.share(data).catch(function (e) {
      if (e && e.name === 'AbortError') return;  // the player closed the share sheet
      console.warn('starlume: share failed: ' + e);
      return saveAndCopy(file, text);
    });
  }

  Module.starlumeShare = {
    pictures: pictures,
    pictureFile: pictureFile,
    say: say,
    // The game's share: the newest picture goes with its title and link.
    share: function (title, link) {
      remember(title, link);
      var name = pictures()[0];
      afterGesture(function () { send(title, link, name); });
    },
    // The gallery's share of one picture, with what the game last shared (its title and link).
    sharePicture: function (name) {
      var kept = remembered();
      afterGesture(function () { send(kept.title, kept.link, name); });
    },
    save: function (name) {
      var file = pictureFile(name);
      afterGesture(function () {
        if (file) download(file);
        say(file ? SAID.saved : SAID['']);
      });
    },
  };
})();
