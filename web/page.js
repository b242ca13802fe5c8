// The page around the game: checks what the browser lacks before loading,
// downloads the game with a loading bar in megabytes, shows any start-up
// fault on the page, and gives the game the browser's share sheet,
// keep-awake, new tabs and full screen. On the main menu it offers a
// full-screen button, "Install" where the browser offers installing, and
// "New version: tap to update" once a new build is ready in the background.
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

  // --- Full screen: the first tap on a phone asks for it (and landscape);
  // afterwards the menu's button asks again, for a player who left it. Each
  // is allowed to fail (iPhones, desktop windows, browsers that say no).
  const touchDevice = window.matchMedia("(pointer: coarse)").matches;
  let askedFullScreen = false;
  const root = document.documentElement;
  const requestFullScreen = root.requestFullscreen || root.webkitRequestFullscreen;
  const fullScreenElement = () => document.fullscreenElement || document.webkitFullscreenElement || null;
  const fullScreenAvailable = () => !!requestFullScreen &&
    (document.fullscreenEnabled !== undefined ? document.fullscreenEnabled : !!document.webkitFullscreenEnabled);

  function enterFullScreen() {
    if (!fullScreenAvailable() || fullScreenElement()) return;
    Promise.resolve()
      .then(() => requestFullScreen.call(root, { navigationUI: "hide" }))
      .then(() => screen.orientation && screen.orientation.lock
        ? screen.orientation.lock("landscape") : null)
      .catch(() => {});
  }

  function askFullScreen(event) {
    if (askedFullScreen || !touchDevice) return;
    // The page's own buttons do their own thing.
    if (event && event.target && event.target.closest && event.target.closest("#page-buttons, #update")) return;
    askedFullScreen = true;
    enterFullScreen();
  }
  for (const type of ["touchend", "pointerup", "keydown"]) {
    window.addEventListener(type, askFullScreen, { capture: true, passive: true });
  }

  // The page's buttons show on the main menu only (FarmsteadPage.sceneShown).
  function showPageButtons() {
    $("fullscreen").hidden = !fullScreenAvailable() || !!fullScreenElement();
    $("install").hidden = !installOffer;
    $("update").hidden = !waitingWorker;
  }
  for (const type of ["fullscreenchange", "webkitfullscreenchange"]) {
    document.addEventListener(type, showPageButtons);
  }

  // --- Installing: the browser's offer is kept for the "Install" button.
  let installOffer = null;
  window.addEventListener("beforeinstallprompt", (event) => {
    event.preventDefault();  // no mini bar of the browser's own over the game
    installOffer = event;
    showPageButtons();
  });
  window.addEventListener("appinstalled", () => {
    installOffer = null;
    showPageButtons();
  });
  async function install() {
    const offer = installOffer;
    if (!offer) return;
    installOffer = null;  // an offer can be shown once
    showPageButtons();
    try {
      await offer.prompt();
    } catch (e) {
      console.warn("farmstead: the install offer failed:", e);
    }
  }

  // --- Updates: a new build installs its worker in the background while
  // this page plays on; once it waits, the notice offers it. A tap hands
  // over to it and reloads into the new build.
  let waitingWorker = null;
  let updating = false;

  function offerUpdate(worker) {
    // The first visit's worker is no update: nothing was running before it.
    if (!navigator.serviceWorker.controller) return;
    waitingWorker = worker;
    showPageButtons();
  }

  function watchForUpdates(registration) {
    if (registration.waiting) offerUpdate(registration.waiting);
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener("statechange", () => {
        if (worker.state === "installed") offerUpdate(worker);
      });
    });
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (updating) location.reload();
    });
    // A phone keeps a page for days: look again whenever it comes back.
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "visible") registration.update().catch(() => {});
    });
  }

  function update() {
    if (!waitingWorker) return;
    updating = true;
    $("update").disabled = true;
    waitingWorker.postMessage({ type: "farm-update" });
  }

  // --- Loading the game: the code (farmstead.wasm) and the assets
  // (farmstead.data) are fetched here, so the bar counts both, in megabytes.
  // The build writes their sizes below; the server's compression hides them.
  const BUILD_BYTES = { "farmstead.wasm": Number("__FARM_WASM_BYTES__"), "farmstead.data": Number("__FARM_DATA_BYTES__") };
  const received = { "farmstead.wasm": 0, "farmstead.data": 0 };
  const megabytes = (bytes) => (bytes / 1e6).toFixed(1);

  function showProgress() {
    let done = 0, total = 0;
    for (const name of Object.keys(received)) {
      done += received[name];
      total += Math.max(received[name], BUILD_BYTES[name] || 0);
    }
    const fraction = total > 0 ? done / total : 0;
    $("loading-bar").style.width = (100 * fraction).toFixed(1) + "%";
    $("loading-text").textContent = total > 0
      ? `Loading the farm… ${megabytes(done)} of ${megabytes(total)} MB`
      : "Loading the farm…";
  }

  async function fetchWithProgress(name) {
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new Error(`${name} could not be downloaded: check the connection and try again.`);
    }
    if (!response.ok) {
      throw new Error(`${name} could not be downloaded (${response.status} ${response.statusText}).`);
    }
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      received[name] = whole.byteLength;
      showProgress();
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received[name] += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(received[name]);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  function setStatus(text) {
    // Emscripten's own texts once the downloads are in ("Running...", then
    // nothing): the bar stays full while the game starts.
    if (text) $("loading-text").textContent = "Starting the farm…";
  }

  // The test hook: the same JSON state dump as a headless run's, once the
  // first scene is up.
  let gameStarted;
  const ready = new Promise((ok) => { gameStarted = ok; });
  let registered = false;
  function started() {
    hideLoading();
    gameStarted();
    // The offline copy and its updates, only where the game can run at all,
    // and only once the game is up: on a first visit its own downloads come first.
    if (registered || !("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
    registered = true;
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" })
      .then(watchForUpdates)
      .catch((e) => console.warn("farmstead: no offline copy:", e));
  }
  window.Farmstead = window.Farmstead || {
    ready,
    dump: () => window.Module.UTF8ToString(window.Module._farm_state_dump()),
  };

  async function loadGame() {
    showProgress();
    let wasm, data;
    try {
      [wasm, data] = await Promise.all(["farmstead.wasm", "farmstead.data"].map(fetchWithProgress));
    } catch (e) {
      showError(e.message);
      return;
    }
    $("loading-text").textContent = "Starting the farm…";
    window.Module = Object.assign(window.Module || {}, {
      canvas: $("canvas"),
      wasmBinary: wasm,
      // The asset package, already here: emscripten's loader asks for it by name.
      getPreloadedPackage: (name) => {
        const bytes = data;
        data = null;  // handed over once; the game's file system keeps it
        return /farmstead\.data$/.test(name) ? bytes : null;
      },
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
    // The game's scene on screen: the page's buttons belong to the main menu.
    sceneShown: (name) => {
      // When each scene's first frame was drawn (the benchmark reads the menu's).
      if (!performance.getEntriesByName("farm-first-frame-" + name).length) {
        performance.mark("farm-first-frame-" + name);
      }
      document.body.dataset.scene = name;
      showPageButtons();
    },
  };

  $("fullscreen").addEventListener("click", enterFullScreen);
  $("install").addEventListener("click", install);
  $("update").addEventListener("click", update);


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
