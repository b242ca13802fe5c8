// The game as an installed app on a phone: a returning player starts from
// the kept copy at once (even on a link that never answers) and downloads
// nothing again; a new build arrives in the background and waits for a tap on
// "New version: tap to update", whatever the host's caching headers; the
// host's answers carry validators and compression; sound stops while the
// page is hidden; the level clock stands still while the WebGL context is
// lost; the menu's full-screen button works again after the player left
// full screen; "Install" hands the browser's offer on; the game keeps inside
// a notched phone's safe area.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import {
  dumpOf, findObject, inScene, launch, openPage, pause, phone, screenshot, serveSite, siteDir, tapUntil, tapWorld,
  useBrowser, waitFor, worldToPage,
} from "./harness.mjs";

const shared = useBrowser({ site: false });

// Waits until the page is controlled by a worker whose cache holds the build.
async function kept(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((ok) => setTimeout(ok, 100));
    for (;;) {
      const name = (await caches.keys()).find((n) => n.startsWith("farmstead-"));
      const cache = name && await caches.open(name);
      const files = cache && await Promise.all(["farmstead.wasm", "farmstead.data", "farmstead.js", "index.html"]
        .map((f) => cache.match(f)));
      if (files && files.every(Boolean)) return name;
      await new Promise((ok) => setTimeout(ok, 200));
    }
  });
}

const shownOnPage = (page, id) =>
  page.$eval(`#${id}`, (e) => !e.hidden && getComputedStyle(e).display !== "none");

test("the host's answers carry validators, come compressed and are not sent again unchanged", { timeout: 60000 }, async () => {
  const site = await serveSite();
  try {
    const cases = [
      { name: "farmstead.wasm", accept: "br, gzip", encoding: "br" },
      { name: "farmstead.data", accept: "gzip, deflate", encoding: "gzip" },
      { name: "index.html", accept: "gzip, deflate, br", encoding: "br" },
      { name: "farmstead.js", accept: "identity", encoding: null },
    ];
    for (const c of cases) {
      const first = await fetch(site.url + c.name, { headers: { "Accept-Encoding": c.accept } });
      await first.arrayBuffer();
      assert.equal(first.status, 200, c.name);
      assert.equal(first.headers.get("content-encoding"), c.encoding, `${c.name} for "${c.accept}"`);
      const etag = first.headers.get("etag"), modified = first.headers.get("last-modified");
      assert.ok(etag && modified, `${c.name} has an ETag and a Last-Modified date`);
      for (const held of [{ "If-None-Match": etag }, { "If-Modified-Since": modified }]) {
        const again = await fetch(site.url + c.name, { headers: { "Accept-Encoding": c.accept, ...held } });
        assert.equal(again.status, 304, `${c.name} asked again with ${Object.keys(held)[0]}`);
      }
    }
    // What a player downloads: the whole site compressed.
    const sizes = site.requests.filter((r) => r.status === 200).reduce((a, r) => a + r.bytes, 0);
    assert.ok(sizes > 0);
  } finally {
    await site.close();
  }
});

test("a returning player starts from the kept copy, downloads nothing again and needs no answer from the network", { timeout: 180000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser);
  try {
    await page.goto(site.url);
    await waitFor(page, inScene("Menu"), { what: "the first visit's menu" });
    await kept(page);

    site.requests.length = 0;
    await page.reload();
    await waitFor(page, inScene("Menu"), { what: "the second visit's menu" });
    const downloads = site.requests.filter((r) => r.status === 200).map((r) => r.name);
    assert.deepEqual(downloads.filter((n) => n !== "sw.js"), [], "nothing but the worker's own check is downloaded");

    // A link that connects but never answers: the kept copy starts the game.
    site.stall(true);
    const reloaded = Date.now();
    await page.reload({ waitUntil: "domcontentloaded" });
    await waitFor(page, inScene("Menu"), { what: "the menu with a network that never answers", timeout: 30000 });
    assert.ok(Date.now() - reloaded < 30000);
    // Something the copy lacks waits 3 s for the network, then fails rather than hang.
    const missing = await page.evaluate(async () => {
      const asked = performance.now();
      try {
        await fetch("not-in-the-build.txt");
        return { failed: false };
      } catch (e) {
        return { failed: true, ms: performance.now() - asked };
      }
    });
    assert.equal(missing.failed, true, "a request the copy cannot answer fails");
    assert.ok(missing.ms >= 2900 && missing.ms < 10000, `it failed after ${missing.ms} ms`);
  } finally {
    site.stall(false);
    await page.close();
    await site.close();
  }
});

// A second build: a worker of another build id and a page that says which it is.
function secondBuild() {
  const worker = readFileSync(join(siteDir, "sw.js"), "utf8");
  const id = /const BUILD = "([^"]+)"/.exec(worker);
  assert.ok(id, "the build wrote its id into sw.js");
  const page = readFileSync(join(siteDir, "index.html"), "utf8")
    .replace("<head>", '<head>\n<meta name="farm-test-build" content="second">');
  return {
    cache: `farmstead-${id[1]}-second`,
    files: { "sw.js": worker.replace(id[0], `const BUILD = "${id[1]}-second"`), "index.html": page },
  };
}

const hostCaching = [
  { what: "validators only", cacheControl: "no-cache" },
  { what: "a day's max-age", cacheControl: "public, max-age=86400" },
];
for (const { what, cacheControl } of hostCaching) {
  test(`a new build on a host with ${what} reaches a page holding the old one through the update notice`, { timeout: 240000 }, async () => {
    const own = await launch();  // no worker of another test's server
    const site = await serveSite({ cacheControl });
    const page = await openPage(own.browser);
    try {
      await page.goto(site.url);
      await waitFor(page, inScene("Menu"), { what: "the first build's menu" });
      const first = await kept(page);
      assert.equal(await shownOnPage(page, "update"), false, "no notice without a new build");

      const second = secondBuild();
      site.replace(second.files);
      // The player comes back: the old build plays at once while the new one installs.
      await page.reload();
      await waitFor(page, inScene("Menu"), { what: "the old build's menu" });
      assert.equal(await page.$("meta[name=farm-test-build]"), null, "the kept build answers first");
      await page.waitForFunction(() => {
        const e = document.getElementById("update");
        return !e.hidden && getComputedStyle(e).display !== "none";
      }, { timeout: 120000 });
      assert.equal(await page.$eval("#update", (e) => e.textContent.trim()), "New version: tap to update");
      const box = await page.$eval("#update", (e) => { const r = e.getBoundingClientRect(); return [r.width, r.height]; });
      assert.ok(box[0] >= 44 && box[1] >= 44, `the notice is ${box.join(" x ")} CSS px`);
      await pause(500);
      await screenshot(page, "update-notice-780x360");

      const box2 = await page.$eval("#update", (e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
      await Promise.all([page.waitForNavigation({ timeout: 60000 }), page.touchscreen.tap(box2[0], box2[1])]);
      await waitFor(page, inScene("Menu"), { what: "the new build's menu" });
      assert.ok(await page.$("meta[name=farm-test-build]"), "the page runs the new build");
      const caches = await page.evaluate(() => caches.keys());
      assert.deepEqual(caches.filter((n) => n.startsWith("farmstead-")), [second.cache],
        `only the new build is kept (the old was ${first})`);
    } finally {
      await page.close();
      await own.close();
      await site.close();
    }
  });
}

test("sound stops while the page is hidden and comes back with it", { timeout: 90000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser);
  try {
    await page.goto(site.url);
    const menu = await waitFor(page, inScene("Menu"), { what: "the menu" });
    await tapWorld(page, menu, [0, 3.2]);  // the ground, away from the buttons
    const state = () => page.evaluate(() => window.Module.farmAudioContext.state);
    await page.waitForFunction(() => window.Module.farmAudioContext.state === "running", { timeout: 10000 });
    const other = await shared.chromium.browser.newPage();
    await other.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
    await page.waitForFunction(() => window.Module.farmAudioContext.state === "suspended", { timeout: 10000 })
      .catch(async () => assert.fail(`the sound is ${await state()} in a hidden page`));
    await page.bringToFront();
    await other.close();
    await page.waitForFunction(() => window.Module.farmAudioContext.state === "running", { timeout: 10000 })
      .catch(async () => assert.fail(`the sound is ${await state()} after coming back`));
  } finally {
    await page.close();
    await site.close();
  }
});

test("the level clock stands still while the WebGL context is lost", { timeout: 120000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser);
  try {
    await page.goto(site.url + "?scene=GameLevel-01");
    await tapUntil(page, "StartBtn", (d) => !findObject(d, "StartBtn") && !d.statics["PauseManager.isPaused"],
      { what: "the level running" });
    const before = await waitFor(page, (d) => d.time.timeSinceLevelLoad > 1, { what: "a second of play" });
    const lost = Date.now();
    await page.evaluate(() => {
      window.__farmLoseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
      window.__farmLoseContext.loseContext();
    });
    const during = await waitFor(page, (d) => d.frame >= before.frame && d.log.some((l) => /context was lost/.test(l.text)),
      { what: "the loss seen by the game" });
    await pause(3000);
    const still = await waitFor(page, () => true);
    assert.equal(still.frame, during.frame, "no frame runs without a context");
    await page.evaluate(() => window.__farmLoseContext.restoreContext());
    const back = await waitFor(page, (d) => d.frame > still.frame + 5, { what: "frames after the context came back" });
    const away = (Date.now() - lost) / 1000;
    const played = back.time.timeSinceLevelLoad - before.time.timeSinceLevelLoad;
    assert.ok(away > 3, `${away} s away`);
    assert.ok(played < 1.5, `the level clock ran ${played.toFixed(2)} s across ${away.toFixed(1)} s with the context lost`);
  } finally {
    await page.close();
    await site.close();
  }
});

test("the menu's full-screen button enters full screen, again after the player left it", { timeout: 90000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser);
  try {
    await page.goto(site.url);
    await waitFor(page, inScene("Menu"), { what: "the menu" });
    await page.waitForFunction(() => getComputedStyle(document.getElementById("fullscreen")).display !== "none");
    const size = await page.$eval("#fullscreen", (e) => { const r = e.getBoundingClientRect(); return [r.width, r.height]; });
    assert.ok(size[0] >= 44 && size[1] >= 44, `the button is ${size.join(" x ")} CSS px`);
    for (const round of ["first", "again"]) {
      const at = await page.$eval("#fullscreen", (e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
      await page.touchscreen.tap(at[0], at[1]);
      await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 10000 })
        .catch(() => assert.fail(`no full screen after the ${round} tap`));
      await page.waitForFunction(() => getComputedStyle(document.getElementById("fullscreen")).display === "none",
        { timeout: 10000 }).catch(() => assert.fail("the button stays in full screen"));
      await page.evaluate(() => document.exitFullscreen());
      await page.waitForFunction(() => !document.fullscreenElement &&
        getComputedStyle(document.getElementById("fullscreen")).display !== "none", { timeout: 10000 });
    }
    // The page's buttons belong to the menu: the map's corner is the game's.
    await tapUntil(page, "BtnStart", inScene("Map"));
    await page.waitForFunction(() => getComputedStyle(document.getElementById("fullscreen")).display === "none");
  } finally {
    await page.close();
    await site.close();
  }
});

test("the menu's Install button shows where the browser offers installing and hands its offer on once", { timeout: 90000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser, {
    // The browser's own prompt, counted instead of shown.
    beforeLoad: () => {
      window.farmPrompts = 0;
      if (window.BeforeInstallPromptEvent) {
        window.BeforeInstallPromptEvent.prototype.prompt = function prompt() {
          window.farmPrompts++;
          return Promise.resolve({ outcome: "dismissed" });
        };
      }
    },
  });
  try {
    await page.goto(site.url);
    await waitFor(page, inScene("Menu"), { what: "the menu" });
    // Chromium offers a page with a manifest and a worker once it has looked at them.
    await page.waitForFunction(() => getComputedStyle(document.getElementById("install")).display !== "none", { timeout: 60000 })
      .catch(() => assert.fail("no Install button: the browser made no offer"));
    const box = await page.$eval("#install", (e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2, r.width, r.height]; });
    assert.ok(box[2] >= 44 && box[3] >= 44, `the button is ${box[2]} x ${box[3]} CSS px`);
    await page.touchscreen.tap(box[0], box[1]);
    await page.waitForFunction(() => window.farmPrompts === 1, { timeout: 10000 })
      .catch(() => assert.fail("the tap asked the browser for no prompt"));
    assert.equal(await shownOnPage(page, "install"), false, "an offer is shown once");
    assert.equal(await page.evaluate(() => window.farmPrompts), 1);
  } finally {
    await page.close();
    await site.close();
  }
});

test("on a phone with a notch the game keeps inside the safe area, the menu's buttons too", { timeout: 90000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser);
  try {
    const insets = { left: 30, right: 24, top: 0, bottom: 18 };
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    await page.goto(site.url);
    await waitFor(page, inScene("Menu"), { what: "the menu" });
    const canvas = await page.$eval("#canvas", (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height, pixels: [e.width, e.height] };
    });
    assert.deepEqual([canvas.x, canvas.y, canvas.w, canvas.h],
      [insets.left, insets.top, 780 - insets.left - insets.right, 360 - insets.top - insets.bottom], "the canvas fills the safe area");
    assert.deepEqual(canvas.pixels, [canvas.w * 3, canvas.h * 3], "drawn at the phone's own pixels");
    const buttons = await page.$eval("#page-buttons", (e) => e.getBoundingClientRect().x);
    assert.ok(buttons >= insets.left, `the page's buttons start at ${buttons} px, inside the safe area`);
  } finally {
    await page.close();
    await site.close();
  }
});

// A phone's URL bar shows and hides as the player scrolls or turns the phone:
// the page the browser shows grows and shrinks under the game (emulated here
// by resizing the viewport). The canvas follows the dynamic viewport at the
// phone's own pixels, and the game lays itself out again, its bottom buttons
// on the screen.
test("the canvas fills the visual viewport as the phone's URL bar shows and hides", { timeout: 90000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser);
  try {
    await page.goto(site.url);
    await waitFor(page, (d) => inScene("Menu")(d) && d.time.timeSinceLevelLoad > 1, { what: "the menu" });
    for (const height of [304, 360, 330]) {
      await page.setViewport({ ...phone.viewport, height });
      const fill = () => page.$eval("#canvas", (e) => {
        const r = e.getBoundingClientRect();
        const v = window.visualViewport;
        return { rect: [r.x, r.y, r.width, r.height], view: [v.offsetLeft, v.offsetTop, v.width, v.height], pixels: [e.width, e.height] };
      });
      let seen;
      for (let i = 0; i < 40; i++) {
        seen = await fill();
        if (seen.pixels[1] === height * 3) break;
        await pause(100);
      }
      assert.deepEqual(seen.rect, seen.view, `${height} px tall: the canvas covers what the browser shows`);
      assert.deepEqual(seen.pixels, [780 * 3, height * 3], `${height} px tall: drawn at the phone's own pixels`);
      const dump = await dumpOf(page);
      const play = findObject(dump, "BtnStart");
      assert.ok(play, "the menu's start button");
      const [, y] = await worldToPage(page, dump, play.position);
      assert.ok(y > height / 2 && y < height, `${height} px tall: the start button at ${y.toFixed(0)} px, on the screen`);
    }
  } finally {
    await page.close();
    await site.close();
  }
});
