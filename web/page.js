// The page around the game: its arguments (folders, the screen's shape), the phone's habits (the
// back gesture as the back key, full screen on the first tap), the offline copy (service worker).
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');

  // The game's shape: a portrait screen's own (a phone's 9:19.5 or 9:20, a tablet's 3:4); in a
  // landscape window the phone shape of the desktop, with bars beside it.
  function screenArgument() {
    var ratio = window.devicePixelRatio || 1;
    var w = Math.round(canvas.clientWidth * ratio), h = Math.round(canvas.clientHeight * ratio);
    if (!(w >= 16 && h >= 16) || w >= h) return '720x1280';
    var scale = Math.min(1, 8192 / h);
    return Math.max(16, Math.round(w * scale)) + 'x' + Math.round(h * scale);
  }

  var args = ['--data-dir', '/data', '--cache-dir', '/cache', '--content', '/content', '--screen', screenArgument()];
  // Extra game options from the address, for tests and demos: ?arg=--seed&arg=7
  new URLSearchParams(location.search).getAll('arg').forEach(function (a) { args.push(a); });

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      status.textContent = text ? 'Loading… ' + text.replace(/^Downloading data\.\.\. /, '') : '';
      status.style.display = text ? 'block' : 'none';
    },
    onRuntimeInitialized: function () { status.style.display = 'none'; },
    onGameExit: function (code) { console.log('lipstudio: the game ended (' + code + ')'); },
  };

  // The back gesture (or the browser's back button) is the phone's back key: one history entry of
  // our own is kept, and going back from it presses Escape, which the game reads as its back key.
  history.replaceState({ lipRoot: true }, '');
  history.pushState({ lipGame: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ lipGame: true }, '');
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true }));
    });
  });

  // Full screen on the first touch of a phone (a browser grants it only inside a tap).
  canvas.addEventListener('pointerdown', function first(e) {
    if (e.pointerType !== 'touch') return;
    canvas.removeEventListener('pointerdown', first);
    var el = document.documentElement;
    if (el.requestFullscreen && !document.fullscreenElement) {
      el.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    }
  });
  // No page zoom or scroll from gestures on the game.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
})();
