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

  // The content packages fetched after the first screen (web/web.cmake's LIP_WEB_LATER, in order).
  var laterPackages = ['levels-galaxy', 'play', 'music', 'levels-nature', 'levels-patterns', 'levels-sweet',
                       'levels-Special', 'levels-SS', 'minigames'];
  var showingWaiting = false;
  function fetchLater() {
    laterPackages.forEach(function (name) {
      var script = document.createElement('script');
      script.src = name + '.js';
      script.onload = function () { Module.lipLaterPending--; };
      script.onerror = function () { console.warn('lipstudio: the content package ' + name + ' could not be fetched'); };
      document.body.appendChild(script);
    });
  }

  var args = ['--data-dir', '/data', '--cache-dir', '/cache', '--content', '/content', '--screen', screenArgument()];
  // A few game options from the address, for tests and demos (?arg=--seed&arg=7); the folders stay
  // the page's own, so a link can never move a player's data away from the browser's storage.
  var allowed = { '--seed': 1, '--clock': 1, '--scene': 1, '--offline': 0, '--no-sound': 0 };
  var given = new URLSearchParams(location.search).getAll('arg');
  for (var i = 0; i < given.length; ++i) {
    if (!(given[i] in allowed)) { console.warn('lipstudio: option ' + given[i] + ' is not taken from the address'); continue; }
    args.push(given[i]);
    if (allowed[given[i]] && i + 1 < given.length) args.push(given[++i]);
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The download's progress before the game starts (the packages fetched later say nothing).
    setStatus: function (text) {
      if (window.Module.calledRun) return;
      status.textContent = text ? 'Loading… ' + text.replace(/^Downloading data\.\.\. /, '') : '';
      status.style.display = text ? 'block' : 'none';
    },
    onRuntimeInitialized: function () {
      status.style.display = 'none';
      setTimeout(fetchLater, 0);
    },
    // The rest of the content, fetched once the game runs.
    lipLaterPending: laterPackages.length,
    lipShowWaiting: function (waiting) {
      if (waiting === showingWaiting) return;
      showingWaiting = waiting;
      status.textContent = waiting ? 'Loading…' : '';
      status.style.display = waiting ? 'block' : 'none';
    },
    onGameExit: function (code) { console.log('lipstudio: the game ended (' + code + ')'); },
  };

  // The back gesture (or the browser's back button) is the phone's back key: one history entry of
  // our own is kept, and going back from it presses Escape, which the game reads as its back key.
  // The entry is made inside the first tap: browsers skip entries a page made on its own.
  var guarded = false;
  window.addEventListener('pointerdown', function () {
    if (guarded) return;
    guarded = true;
    history.replaceState({ lipRoot: true }, '');
    history.pushState({ lipGame: true }, '');
  }, true);
  window.addEventListener('popstate', function () {
    if (!guarded) return;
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
  // The offline copy (an address of this machine's own, or https).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('lipstudio: no offline copy: ' + e);
      });
    });
  }
  // No page zoom or scroll from gestures on the game.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
})();
