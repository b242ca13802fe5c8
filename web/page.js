// The page around the game: checks what the browser lacks before loading,
// shows loading progress and any start-up fault on the page, and gives the
// game the browser's share sheet, keep-awake, new tabs and full screen.
// The game's C++ reaches these through window.FarmsteadPage.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const recentErrors = [];  // the last lines the game wrote to stderr

  function hideLoading() { $("loading").hidden = true; }

  // A fault while loading or starting: the message on the page instead of a
  // blank canvas. The first fault is the cause; later ones are its echoes.
  function showError(message) {
    const box = $("error");
    if (!box.hidden) return;
    let text = String(message || "unknown error");
    if (recentErrors.length && !recentErrors.some((line) => text.includes(line))) {
      text += "\n\n" + recentErrors.slice(-6).join("\n");
    }
    $("error-text").textContent = text;
    hideLoading();
    box.hidden = false;
    console.error("farmstead: " + text);
  }

  function showMissing(title, text, canPlay) {
    $("missing-title").textContent = title;
    $("missing-text").textContent = text;
    $("missing-play").hidden = !canPlay;
    $("missing").hidden = false;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  function storageAllowed() {
    try {
      const probe = "farmstead-probe";
      window.localStorage.setItem(probe, "1");
      window.localStorage.removeItem(probe);
      return true;
    } catch (e) {
      // A full quota still lets the game read its profile; only refusal counts.
      return !!(e && e.name === "QuotaExceededError");
    }
  }

  // --- Share: the share sheet with the picture where the browser takes
  // files, else a download of the PNG. The game polls the outcome each frame.
  let shareOutcome = null;
  let downloads = 0;

  function download(blob, fileName) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = fileName;
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    downloads += 1;
  }

  async function share(bytes, fileName, title, text) {
    const blob = new Blob([bytes], { type: "image/png" });
    let file = null;
    try {
      file = new File([blob], fileName, { type: "image/png" });
    } catch (e) {
      file = null;  // an old browser without the File constructor
    }
    const data = { files: file ? [file] : [], title, text };
    if (file && navigator.share && navigator.canShare && navigator.canShare(data)) {
      try {
        await navigator.share(data);
        return { state: "shared" };
      } catch (e) {
        if (e && e.name === "AbortError") return { state: "cancelled" };
        console.warn("farmstead: the share sheet failed, downloading instead:", e);
      }
    }
    try {
      download(blob, fileName);
      return { state: "downloaded", message: fileName };
    } catch (e) {
      return { state: "failed", message: String((e && e.message) || e) };
    }
  }

  // --- Keep-awake on the map: a wake lock, taken again when the tab comes
  // back (the browser drops it whenever the page is hidden).
  let wantAwake = false;
  let wakeLock = null;

  async function takeWakeLock() {
    if (!wantAwake || wakeLock || !("wakeLock" in navigator)) return;
    if (document.visibilityState !== "visible") return;
    try {
      wakeLock = await navigator.wakeLock.request("screen");
      wakeLock.addEventListener("release", () => { wakeLock = null; });
      if (!wantAwake) releaseWakeLock();
    } catch (e) {
      wakeLock = null;  // refused (battery saver, no permission): the screen may sleep
    }
  }

  function releaseWakeLock() {
    const lock = wakeLock;
    wakeLock = null;
    if (lock) lock.release().catch(() => {});
  }

  function keepAwake(on) {
    wantAwake = !!on;
    if (wantAwake) takeWakeLock(); else releaseWakeLock();
  }

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") takeWakeLock();
  });

  // --- New tabs (the rate button's store page), never replacing the game.
  function openTab(url) {
    // With noopener the browser hands back null even when the tab opened, so
    // only a thrown error says it did not.
    try {
      window.open(url, "_blank", "noopener,noreferrer");
      return true;
    } catch (e) {
      console.warn("farmstead: cannot open " + url + ":", e);
      return false;
    }
  }

  // --- The first tap on a phone asks for full screen and landscape; each is
  // allowed to fail (iPhones, desktop windows, browsers that say no).
  const touchDevice = window.matchMedia("(pointer: coarse)").matches;
  let askedFullScreen = false;

  function askFullScreen() {
    if (askedFullScreen || !touchDevice) return;
    askedFullScreen = true;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve()
      .then(() => request.call(root, { navigationUI: "hide" }))
      .then(() => screen.orientation && screen.orientation.lock
        ? screen.orientation.lock("landscape") : null)
      .catch(() => {});
  }
  for (const type of ["touchend", "pointerup", "keydown"]) {
    window.addEventListener(type, askFullScreen, { capture: true, passive: true });
  }

  // --- Loading the game.
  function setStatus(text) {
    // Emscripten reports "Downloading data... (done/total)" while fetching.
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (m) {
      $("loading-bar").style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + "%";
      $("loading-text").textContent = "Loading the farm…";
    } else if (text) {
      $("loading-text").textContent = text.replace(/\.\.\.$/, "…");
    }
  }

  // The test hook: the same JSON state dump as a headless run's, once the
  // first scene is up.
  let gameStarted;
  const ready = new Promise((ok) => { gameStarted = ok; });
  function started() {
    hideLoading();
    gameStarted();
  }
  window.Farmstead = window.Farmstead || {
    ready,
    dump: () => window.Module.UTF8ToString(window.Module._farm_state_dump()),
  };

  function loadGame() {
    window.Module = Object.assign(window.Module || {}, {
      canvas: $("canvas"),
      print: (text) => console.log(text),
      printErr: (text) => {
        recentErrors.push(text);
        if (recentErrors.length > 40) recentErrors.shift();
        console.warn(text);
      },
      setStatus,
      onAbort: (what) => showError(what),
      farmShowError: showError,
      farmStarted: started,
      farmKeepAwake: keepAwake,
      farmOpenUrl: openTab,
    });
    const script = document.createElement("script");
    script.src = "farmstead.js";
    script.async = true;
    script.onerror = () => showError("farmstead.js could not be downloaded: check the connection and try again.");
    document.body.appendChild(script);
    // The offline copy, only where the game can run at all.
    if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("farmstead: no offline copy:", e));
    }
  }

  window.addEventListener("error", (event) => {
    // A missing picture or sound reaches here as a resource error, not a script one.
    const where = event.target && event.target !== window && (event.target.src || event.target.href);
    showError(where ? "could not load " + where : event.message || String(event.error));
  }, true);
  window.addEventListener("unhandledrejection", (event) => {
    const reason = event.reason;
    showError((reason && (reason.message || reason.name)) || String(reason));
  });

  // The same query as page.css's "turn your phone" cover.
  const turnQuery = window.matchMedia("(orientation: portrait) and (pointer: coarse)");

  window.FarmsteadPage = {
    showError,
    // The game's first frame is on screen.
    started,
    share: (bytes, fileName, title, text) => {
      shareOutcome = null;
      share(bytes, fileName, title, text).then((outcome) => { shareOutcome = outcome; });
    },
    // The outcome of the last share once known ({state, message}), then null.
    takeShareOutcome: () => { const o = shareOutcome; shareOutcome = null; return o; },
    keepAwake,
    isAwake: () => wakeLock !== null,
    openTab,
    // The "turn your phone" picture covers the game: a running level pauses.
    turnCoverShown: () => turnQuery.matches,
    downloads: () => downloads,
    storageAllowed,
  };


  if (!hasWebGL2()) {
    hideLoading();
    showMissing("This browser cannot show Farmstead",
      "Farmstead draws with WebGL 2, which this browser lacks or has turned off. " +
      "Try an up-to-date Chrome, Firefox, Edge or Safari, or turn hardware acceleration on.", false);
    return;
  }
  if (!storageAllowed()) {
    showMissing("Your progress will not be kept",
      "This browser does not let Farmstead store data (private browsing, or storage turned off " +
      "for this site). You can play, but levels, coins and purchases are lost when the page closes.",
      true);
    $("missing-play").addEventListener("click", () => { $("missing").hidden = true; });
  }
  loadGame();
})();
