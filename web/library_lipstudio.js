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
  lip_web_exit: function (code) {
    if (Module['lipStorage']) Module['lipStorage'].sync();
    if (Module['onGameExit']) Module['onGameExit'](code);
  },
});
