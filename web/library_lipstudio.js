// What the game asks of its page: the calls declared extern "C" in the game's browser seams.
mergeInto(LibraryManager.library, {
  lip_web_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
  // After every frame: whatever the frame wrote to the data folder is copied to the browser's storage.
  lip_web_frame_end: function () {
    if (Module['lipStorage']) Module['lipStorage'].check();
  },
  // Whether every content package fetched after the first screen has arrived (web/page.js); while
  // the game waits for them the page says so.
  lip_web_later_ready: function () {
    var ready = Module['lipLaterPending'] === 0 && runDependencies === 0;
    if (Module['lipShowWaiting']) Module['lipShowWaiting'](!ready);
    return ready ? 1 : 0;
  },
  // The picture to the browser's share sheet where it takes files, else downloaded as a PNG.
  lip_web_share: function (bytes, size, name, subject, text) {
    var fileName = UTF8ToString(name), title = UTF8ToString(subject), message = UTF8ToString(text);
    var data = HEAPU8.slice(bytes, bytes + size);
    var blob = new Blob([data], { type: 'image/png' });
    function download() {
      var url = URL.createObjectURL(blob);
      var a = document.createElement('a');
      a.href = url;
      a.download = fileName || 'Lip Studio.png';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    }
    try {
      if (fileName && typeof File === 'function' && navigator.canShare) {
        var file = new File([blob], fileName, { type: 'image/png' });
        if (navigator.canShare({ files: [file] })) {
          navigator.share({ files: [file], title: title, text: message }).catch(function (e) {
            // The player closing the sheet is no fault; a sheet that cannot open falls back.
            if (e && e.name !== 'AbortError') download();
          });
          return 1;
        }
      }
      if (fileName) { download(); return 1; }
      if (navigator.share) { navigator.share({ title: title, text: message }).catch(function () {}); return 1; }
    } catch (e) {
      console.warn('lipstudio: share failed: ' + e);
      return 0;
    }
    return 0;
  },
  lip_web_exit: function (code) {
    if (Module['lipStorage']) Module['lipStorage'].sync();
    if (Module['onGameExit']) Module['onGameExit'](code);
  },
});
