// The page's side of the game: arguments, the store's folder on IndexedDB, console lines, sound on
// the first touch. Runs before the program starts.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  // Test controls (an autopilot script, command-line options) only from a page on this machine:
  // a link from anywhere else must not be able to play or rewrite someone's progress.
  var loopback = /^(127\.0\.0\.1|localhost|\[::1\])$/.test(location.hostname);
  var args = ['--assets', '/assets', '--data-dir', '/data'];
  if (loopback && params.get('args')) args = args.concat(params.get('args').split(' ').filter(Boolean));
  var scriptUrl = loopback ? params.get('script') : null;
  if (scriptUrl) args.push('--script', '/tmp/autopilot.txt');
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  // The log's level decides the console's: a page check counts errors.
  Module.print = function (line) { console.log(line); };
  Module.printErr = function (line) {
    if (line.indexOf('[error]') === 0) console.error(line);
    else if (line.indexOf('[warning]') === 0) console.warn(line);
    else console.log(line);
  };

  // The store's folder lives in memory and is copied to IndexedDB: at once after a commit that
  // syncs fully on the desktop, within a few seconds after any other, and when the tab goes away.
  var store = { works: false, busy: false, again: false, dirty: false };
  function persistNow() {
    if (!store.works) return;
    if (store.busy) { store.again = true; return; }
    store.busy = true;
    store.dirty = false;
    FS.syncfs(false, function (err) {
      store.busy = false;
      if (err) {
        store.dirty = true;
        console.warn('glintfall: the progress could not be copied to the browser storage: ' + err);
      }
      if (store.again) { store.again = false; persistNow(); }
    });
  }
  Module.glintfallPersist = function (now) {
    store.dirty = true;
    if (now) persistNow();
  };
  setInterval(function () { if (store.dirty) persistNow(); }, 3000);
  addEventListener('pagehide', function () { if (store.dirty) persistNow(); });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    var refuse = function (why) {
      // The game opens its store read-only and tells the player, as for a read-only folder.
      console.warn('glintfall: the browser refuses to keep the progress (' + why + ')');
      try { FS.unmount('/data'); } catch (e) { /* never mounted */ }
      FS.chmod('/data', 365 /* 0555 */);
    };
    var opened = false;
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, '/data');
      opened = true;
    } catch (e) {
      refuse(e.message || String(e));
    }
    if (opened) {
      addRunDependency('glintfall-store');
      FS.syncfs(true, function (err) {
        if (err) refuse(String(err && (err.message || err.name || err)));
        else store.works = true;
        removeRunDependency('glintfall-store');
      });
    }
    if (scriptUrl) {
      addRunDependency('glintfall-script');
      fetch(scriptUrl).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.writeFile('/tmp/autopilot.txt', text);
      }).catch(function (e) {
        console.error('glintfall: cannot fetch the script ' + scriptUrl + ': ' + e);
      }).finally(function () { removeRunDependency('glintfall-script'); });
    }
  });

  // The game's state for the page's own checks: null until it runs.
  Module.glintfallStatus = function () {
    if (!runtimeInitialized) return null;
    var status = JSON.parse(UTF8ToString(Module._glintfall_status()));
    return status.scene === undefined ? null : status;
  };

  Module.glintfallTree = function () {
    return runtimeInitialized ? JSON.parse(UTF8ToString(Module._glintfall_tree())) : null;
  };
  // Whether everything the game wrote has reached IndexedDB.
  Module.glintfallStoreSettled = function () { return !store.works || (!store.busy && !store.dirty); };

  Module.glintfallExited = function (code) {
    Module.glintfallExitCode = code;
    console.log('glintfall: exit ' + code);
    persistNow();
  };

  // Browsers keep sound off until a gesture: the first touch, click or key starts it.
  var startSound = function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;  // the audio has not opened yet: the next gesture
    if (ctx.state === 'suspended') ctx.resume();
    else {
      ['pointerdown', 'touchend', 'keydown'].forEach(function (t) { removeEventListener(t, startSound, true); });
    }
  };
  ['pointerdown', 'touchend', 'keydown'].forEach(function (t) { addEventListener(t, startSound, true); });
})();
