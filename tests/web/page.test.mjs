// The page around the game: the loading bar on a slow link; what a player
// sees when the browser lacks WebGL 2 or storage, when a download is missing
// or damaged, or when the phone is held upright; full storage shown like a
// failed desktop write; and the offline start after a first visit.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import {
  findObject, inScene, openPage, phone, screenshot, serveSite, siteDir, tapUntil, useBrowser, waitFor,
} from "./harness.mjs";

const shared = useBrowser({ site: false });

// One page on its own server (so a test can block or damage files).
async function visit(options = {}, pageOptions = {}) {
  const site = await serveSite(options);
  const page = await openPage(shared.chromium.browser, pageOptions);
  await page.goto(site.url);
  return { site, page, done: async () => { await page.close(); await site.close(); } };
}

const shown = (page, id) => page.$eval(`#${id}`, (e) => !e.hidden && getComputedStyle(e).display !== "none");
const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);

// Startup.json with one field of the wrong type, the same length so the
// package's file table still holds.
function damagedStartupData() {
  const loader = readFileSync(join(siteDir, "farmstead.js"), "utf8");
  const entry = /"filename":"\/assets\/scenes\/Startup\.json","start":(\d+),"end":(\d+)/.exec(loader);
  assert.ok(entry, "the loader lists Startup.json");
  const data = readFileSync(join(siteDir, "farmstead.data"));
  const scene = data.subarray(Number(entry[1]), Number(entry[2]));
  const at = scene.indexOf('"volume": 0.6');
  assert.ok(at >= 0, "Startup.json sets the music's volume");
  scene.write('"volume": "x"', at);
  return data;
}

// On a slow link the bar fills over the code and the assets together, and
// says how many of their megabytes are in, then gives way to the game.
test("the loading bar counts the wasm and the data in megabytes up to the whole download", { timeout: 120000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser);
  try {
    const cdp = await page.createCDPSession();
    // About 2 MB/s: the compressed 7 MB take a few seconds.
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 40, downloadThroughput: 2e6, uploadThroughput: 1e6,
    });
    const whole = ["farmstead.wasm", "farmstead.data"].reduce((sum, f) => sum + statSync(join(siteDir, f)).size, 0) / 1e6;
    await page.goto(site.url, { waitUntil: "domcontentloaded" });
    const seen = [];
    let shot = false;
    for (let i = 0; i < 600; i++) {
      const now = await page.evaluate(() => ({
        text: document.getElementById("loading-text").textContent,
        width: parseFloat(document.getElementById("loading-bar").style.width) || 0,
        up: !document.getElementById("loading").hidden && getComputedStyle(document.getElementById("loading")).display !== "none",
      }));
      if (!now.up) break;
      seen.push(now);
      if (!shot && now.width > 30 && now.width < 80) {
        await screenshot(page, "loading-bar-780x360");
        shot = true;
      }
      await new Promise((ok) => setTimeout(ok, 100));
    }
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const counted = seen.map((s) => /Loading the farm… ([\d.]+) of ([\d.]+) MB/.exec(s.text)).filter(Boolean);
    assert.ok(counted.length >= 5, `the bar counted megabytes on the way: ${seen.map((s) => s.text).slice(0, 5).join(" | ")}`);
    for (const m of counted) assert.ok(Math.abs(Number(m[2]) - whole) <= 0.1, `out of the whole ${whole.toFixed(1)} MB: ${m[0]}`);
    const widths = seen.map((s) => s.width);
    assert.ok(widths.every((w, i) => i === 0 || w >= widths[i - 1]), "the bar never goes back");
    assert.ok(widths.some((w) => w > 5 && w < 50) && widths.some((w) => w >= 50 && w < 100), `it fills by steps: ${[...new Set(widths)].join(", ")}`);
    assert.ok(Math.max(...widths) >= 99, "and fills up before the game starts");
    await waitFor(page, inScene("Menu"), { what: "the menu after loading" });
  } finally {
    await page.close();
    await site.close();
  }
});

// The package carries no font the game does not draw with: every label of
// the menu, the map and a level is in the one font it holds.
test("the download holds the one font the game draws with", { timeout: 120000 }, async () => {
  const loader = readFileSync(join(siteDir, "farmstead.js"), "utf8");
  const fonts = [...loader.matchAll(/"filename":"\/assets\/fonts\/([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual(fonts, ["Comfortaa-Bold.ttf"]);
  const { page, done } = await visit();
  const drawn = new Set();
  const note = (d) => {
    for (const o of d.objects) {
      const label = o.components.find((c) => c.type === "TextLabel");
      if (label && o.activeInHierarchy) drawn.add(label.fields.font);
    }
  };
  note(await waitFor(page, (d) => inScene("Menu")(d) && d.time.timeSinceLevelLoad > 1, { what: "the menu" }));
  note(await tapUntil(page, "BtnStart", inScene("Map")));
  note(await tapUntil(page, "Level-01", (d) => inScene("GameLevel-01")(d) && !!findObject(d, "StartBtn")));
  assert.deepEqual([...drawn], ["Comfortaa-Bold"], "the labels' fonts");
  await done();
});

test("a damaged or missing download stops on the page with its message, never a blank canvas", { timeout: 120000 }, async () => {
  const cases = [
    { name: "a damaged scene", options: { replace: { "farmstead.data": damagedStartupData() } },
      expect: [/Startup/, /Music/, /volume/] },
    { name: "the missing asset package", options: { block: ["farmstead.data"] }, expect: [/farmstead\.data|404|download/i] },
    { name: "the missing game script", options: { block: ["farmstead.js"] }, expect: [/farmstead\.js/] },
  ];
  for (const c of cases) {
    const { page, done } = await visit(c.options);
    await page.waitForFunction(() => !document.getElementById("error").hidden, { timeout: 60000 })
      .catch(() => { throw new Error(`${c.name}: no error panel\n${page.farmLog.join("\n")}`); });
    const message = await text(page, "error-text");
    for (const pattern of c.expect) assert.match(message, pattern, `${c.name}: ${message}`);
    assert.equal(await shown(page, "loading"), false, `${c.name}: the loading cover is gone`);
    await done();
  }
});

test("a browser without WebGL 2 gets a page that says so and loads nothing more", { timeout: 60000 }, async () => {
  const { page, site, done } = await visit({}, {
    beforeLoad: () => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : real.call(this, kind, ...rest);
      };
    },
  });
  await page.waitForFunction(() => !document.getElementById("missing").hidden);
  assert.match(await text(page, "missing-title"), /cannot show Farmstead/);
  assert.match(await text(page, "missing-text"), /WebGL 2/);
  assert.equal(await shown(page, "missing-play"), false);
  assert.ok(!site.served.includes("farmstead.wasm"), "the game is not downloaded");
  await done();
});

test("with storage refused the page says progress is not kept and the game plays with its banner", { timeout: 90000 }, async () => {
  const { page, done } = await visit({}, {
    beforeLoad: () => {
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("The user denied permission to access the database.", "SecurityError"); },
      });
    },
  });
  await page.waitForFunction(() => !document.getElementById("missing").hidden);
  assert.match(await text(page, "missing-title"), /progress will not be kept/i);
  await page.click("#missing-play");
  const dump = await waitFor(page, (d) => d.scene.name === "Menu" && !!findObject(d, "ProfileWarning"),
    { what: "the menu with the profile warning" });
  const label = findObject(dump, "ProfileWarning").components.find((c) => c.type === "TextLabel");
  assert.match(label.fields.text.replace(/\n/g, ""), /Progress is not being saved/);
  assert.equal(await shown(page, "missing"), false);
  await done();
});

test("a purchase with the storage full is shown on screen like a failed desktop write", { timeout: 120000 }, async () => {
  const { page, done } = await visit();
  page.on("dialog", (dialog) => dialog.accept());
  await waitFor(page, inScene("Menu"), { what: "the menu" });
  await tapUntil(page, "BtnShop", inScene("Shop"), { what: "the shop" });
  await page.evaluate(() => {
    // Fill the origin's quota to the last few bytes.
    for (const size of [256 * 1024, 4096, 64, 1]) {
      const value = "x".repeat(size);
      for (let i = 0; ; i++) {
        try { localStorage.setItem(`f${size}-${i}`, value); } catch (e) { break; }
      }
    }
  });
  await tapUntil(page, "BuyEnergy", (d) => !!findObject(d, "BuyEnergyItem-01"));
  await tapUntil(page, "BuyEnergyItem-01", (d) => !!findObject(d, "StoreBuy"), { what: "the purchase panel" });
  const dump = await tapUntil(page, "StoreBuy", (d) => !!findObject(d, "ProfileWarning"),
    { what: "the profile warning" });
  const label = findObject(dump, "ProfileWarning").components.find((c) => c.type === "TextLabel");
  assert.match(label.fields.text.replace(/\n/g, ""), /Progress is not being saved:.* is full/);
  await page.evaluate(() => localStorage.clear());
  await done();
});

test("a phone held upright shows the turn-your-phone picture instead of the game", { timeout: 60000 }, async () => {
  const { page, done } = await visit();
  await waitFor(page, inScene("Menu"), { what: "the menu" });
  assert.equal(await shown(page, "turn"), false);
  await page.setViewport({ ...phone.viewport, width: 360, height: 780, isLandscape: false });
  await page.waitForFunction(() => getComputedStyle(document.getElementById("turn")).display !== "none");
  assert.match(await text(page, "turn"), /Turn your phone/);
  await page.setViewport(phone.viewport);
  await page.waitForFunction(() => getComputedStyle(document.getElementById("turn")).display === "none");
  await done();
});

test("after a first visit the game starts with no network", { timeout: 120000 }, async () => {
  const site = await serveSite();
  const page = await openPage(shared.chromium.browser);
  await page.goto(site.url);
  await waitFor(page, inScene("Menu"), { what: "the menu online" });
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const name = (await caches.keys()).find((n) => n.startsWith("farmstead-"));
    const cache = await caches.open(name);
    for (;;) {
      const kept = await Promise.all(["farmstead.wasm", "farmstead.data", "farmstead.js", "index.html"]
        .map((f) => cache.match(f)));
      if (kept.every(Boolean)) return;
      await new Promise((ok) => setTimeout(ok, 200));
    }
  });
  await site.close();  // the network is gone
  await page.reload();
  await waitFor(page, inScene("Menu"), { what: "the menu offline" });
  const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  assert.equal(manifest.display, "fullscreen");
  for (const [size, purpose] of [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]]) {
    const icon = manifest.icons.find((i) => i.sizes === size && i.purpose === purpose && i.type === "image/png");
    assert.ok(icon, `a ${purpose} ${size} PNG icon`);
    const [w, h] = await page.evaluate(async (src) => {
      const picture = await createImageBitmap(await (await fetch(src)).blob());
      return [picture.width, picture.height];
    }, icon.src);
    assert.equal(`${w}x${h}`, size, `${icon.src} is as large as the manifest says`);
  }
  assert.ok(manifest.id, "the manifest names the app");
  await page.close();
});
