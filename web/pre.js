// Runs before the game starts: the data folder on the browser's persistent storage (IndexedDB),
// loaded before main() and written back whenever it changes, when the page is hidden and when it
// closes; the fonts the game draws its texts with, from the content package.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['LIP_FONT_DIR'] = '/fonts';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  FS.mkdir('/cache');
  addRunDependency('lip-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('lipstudio: the saved data could not be read back: ' + error);
    Module['lipStorage'].loaded();
    removeRunDependency('lip-storage');
  });
  // Persistent storage, asked for once: a browser may otherwise clear it when space runs short.
  try {
    if (navigator.storage && navigator.storage.persist && !localStorage.getItem('lipstudio.persistAsked')) {
      localStorage.setItem('lipstudio.persistAsked', '1');
      navigator.storage.persist();
    }
  } catch (e) {}
});

Module['lipStorage'] = (function () {
  var last = null;   // what the data folder looked like at the last copy
  var running = false, again = false;
  var syncs = 0;
  // Every file and folder under /data with its time and size: cheap, a handful of files.
  function signature() {
    var parts = [];
    (function walk(path) {
      var names;
      try { names = FS.readdir(path); } catch (e) { return; }
      names.sort();
      for (var i = 0; i < names.length; i++) {
        if (names[i] === '.' || names[i] === '..') continue;
        var p = path + '/' + names[i];
        var st = FS.stat(p);
        parts.push(p + ':' + st.mtime.getTime() + ':' + st.size);
        if (FS.isDir(st.mode)) walk(p);
      }
    })('/data');
    return parts.join('|');
  }
  // One copy at a time, in one IndexedDB transaction (all of it lands, or none of it); a change
  // made while one runs is copied by the next.
  function sync() {
    if (running) { again = true; return; }
    running = true;
    last = signature();
    FS.syncfs(false, function (error) {
      running = false;
      syncs++;
      if (error) console.warn('lipstudio: the data could not be saved in the browser: ' + error);
      if (Module['onStorageSynced']) Module['onStorageSynced'](syncs);
      if (again) { again = false; sync(); }
    });
  }
  function check() {
    if (last !== null && signature() !== last) sync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') sync();
  });
  window.addEventListener('pagehide', sync);
  return { check: check, sync: sync, loaded: function () { last = signature(); }, count: function () { return syncs; } };
})();
