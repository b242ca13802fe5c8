// Thumb-sized targets on a phone 360 CSS px tall (780 x 360): every object
// the player can tap on the menu (and its settings panel), the credits, the
// shop (and its purchase card), the farm, the map (and its no-energy panel), a
// level (its start panel, in play, the pause panel and its settings, the
// truck's loading panel) and the result panel has a hit area of at least
// 44 x 44 CSS px; and the "progress not kept" banner, in the game's font,
// covers none of them.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  component, dumpOf, findObject, inScene, openPage, pause, phone, screenshot, tapUntil, useBrowser, waitFor,
  worldToPage,
} from "./harness.mjs";
import { playLevel } from "./level_player.mjs";

const shared = useBrowser();

// CSS px per world unit: the design screen (1280 x 720, ten units tall at the
// shipped cameras' size) fitted into the page.
async function cssPerUnit(page, dump) {
  const { w, h } = await page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
  const camera = dump.objects.find((o) => o.tag === "MainCamera" && component(o, "Camera"));
  const size = camera ? component(camera, "Camera").orthographicSize : 5;
  return (720 / (2 * size)) * Math.min(w / 1280, h / 720);
}

// The world scale of an object: its own and every parent's, by path.
function worldScale(dump, object) {
  const byPath = new Map(dump.objects.map((o) => [o.path, o]));
  const parts = object.path.split("/");
  const scale = [1, 1];
  for (let i = 1; i <= parts.length; i++) {
    const o = byPath.get(parts.slice(0, i).join("/"));
    if (o) { scale[0] *= Math.abs(o.localScale[0]); scale[1] *= Math.abs(o.localScale[1]); }
  }
  return scale;
}

// What the player can tap: active objects with an enabled, solid box collider,
// as rectangles in world units.
function tappables(dump) {
  return dump.objects.filter((o) => o.activeInHierarchy).flatMap((o) => {
    const box = o.components.find((c) => c.type === "BoxCollider" && c.enabled !== false);
    if (!box || box.fields.isTrigger) return [];
    const [sx, sy] = worldScale(dump, o);
    const w = box.fields.size[0] * sx, h = box.fields.size[1] * sy;
    const cx = o.position[0] + box.fields.center[0] * sx, cy = o.position[1] + box.fields.center[1] * sy;
    return [{ name: o.path, tag: o.tag, x0: cx - w / 2, x1: cx + w / 2, y0: cy - h / 2, y1: cy + h / 2, w, h }];
  });
}

// Each screen a player taps through, reached on one page, in turn: `reach`
// brings it up and answers its dump, `leave` (if any) closes it again.
const menuAfter = (d) => inScene("Menu")(d) && d.time.timeSinceLevelLoad > 1.5;
const storeHolds = (d) => (d.statics["HungerController.totalItemsPrice"] || 0) > 0;
const screens = [
  { name: "the menu", reach: (page) => waitFor(page, menuAfter) },
  {
    name: "the menu's settings panel",
    reach: (page) => tapUntil(page, "BtnSettings", (d) => !!findObject(d, "SettingsLang-en"), { what: "the settings" }),
    leave: (page) => tapUntil(page, "SettingsClose", (d) => !findObject(d, "SettingsLang-en")),
  },
  {
    name: "the credits",
    reach: async (page) => {
      await tapUntil(page, "BtnCredits", inScene("Credits"));
      return waitFor(page, (d) => d.time.timeSinceLevelLoad > 1);
    },
    leave: (page) => tapUntil(page, "BtnBack", menuAfter),
  },
  {
    name: "the shop",
    reach: async (page) => {
      await tapUntil(page, "BtnShop", inScene("Shop"));
      return waitFor(page, (d) => d.time.timeSinceLevelLoad > 1.5);
    },
  },
  {
    name: "the shop's purchase card",
    reach: (page) => tapUntil(page, "BuyEnergy", (d) => !!findObject(d, "BuyEnergyItem-01"), { what: "the card" }),
    leave: async (page) => {
      await tapUntil(page, "BuyEnergyPlane/BtnCancel", (d) => !findObject(d, "BuyEnergyItem-01"));
      await tapUntil(page, "BtnBack", menuAfter);
    },
  },
  {
    name: "the farm",
    reach: async (page) => {
      await tapUntil(page, "BtnFarm", inScene("Farm"));
      return waitFor(page, (d) => d.time.timeSinceLevelLoad > 1);
    },
    leave: (page) => tapUntil(page, "BtnBack", menuAfter),
  },
  {
    name: "the map",
    reach: async (page) => {
      await tapUntil(page, "BtnStart", inScene("Map"));
      return waitFor(page, (d) => d.time.timeSinceLevelLoad > 1.5);
    },
  },
  {
    name: "a level's start panel",
    reach: async (page) => {
      await tapUntil(page, "Level-01", inScene("GameLevel-01"));
      return waitFor(page, (d) => !!findObject(d, "StartBtn"), { what: "the start panel" });
    },
  },
  {
    name: "a level in play",
    reach: async (page) => {
      await tapUntil(page, "StartBtn", (d) => !findObject(d, "StartBtn") && !d.statics["PauseManager.isPaused"]);
      return waitFor(page, (d) => d.time.timeSinceLevelLoad > 1, { what: "a second of play" });
    },
  },
  {
    name: "the pause panel",
    reach: (page) => tapUntil(page, "PauseBtn", (d) => !!findObject(d, "ResumeBtn"), { what: "the pause panel" }),
  },
  {
    name: "the pause panel's settings",
    reach: (page) => tapUntil(page, "PausePlane/BtnSettings", (d) => !!findObject(d, "SettingsLang-en"), { what: "the settings" }),
    leave: async (page) => {
      await tapUntil(page, "SettingsClose", (d) => !findObject(d, "SettingsLang-en"));
      await tapUntil(page, "ResumeBtn", (d) => !findObject(d, "ResumeBtn") && !d.statics["PauseManager.isPaused"]);
    },
  },
  {
    // Goods lie among the places a press plants: their hit areas are held
    // to the same size as every button's.
    name: "goods lying on the field",
    reach: async (page) => {
      const lying = (d) => d.objects.some((o) => o.tag === "Product" && o.activeInHierarchy &&
        component(o, "ProductController")?.canTap);
      const { dump } = await playLevel(page, { timeout: 120000, until: lying });
      await screenshot(page, "goods-780x360");
      return dump;
    },
  },
  {
    name: "the truck's loading panel",
    reach: async (page) => {
      await playLevel(page, { timeout: 120000, until: storeHolds });
      return tapUntil(page, "Truck", (d) => !!findObject(d, "BtnTLSell"), { what: "the loading panel" });
    },
    leave: (page) => tapUntil(page, "BtnTLClose", (d) => !findObject(d, "BtnTLSell")),
  },
];

// The result panel of a money-only level, won with the developer key M.
async function reachResult(page, open) {
  await open("?scene=GameLevel-02&dev=1");
  await tapUntil(page, "StartBtn", (d) => !findObject(d, "StartBtn") && !d.statics["PauseManager.isPaused"]);
  for (let i = 0; i < 20; i++) {
    const d = await dumpOf(page);
    if (d.statics["GameController.gameIsFinished"]) break;
    await page.keyboard.press("KeyM");
    await pause(200);
  }
  await waitFor(page, (d) => !!findObject(d, "NextLevelBtn"), { what: "the result panel" });
  await pause(1500);  // the panel's entrance
  return dumpOf(page);
}

// The map's panel of ways to more energy: a level tapped with none left (the
// profile's energy set to 0 in the page's storage).
async function reachNoEnergy(page, open) {
  await page.evaluate(() => {
    const stored = JSON.parse(localStorage.getItem("farmstead-profile"));
    stored.values.PlayerEnergy = { i: 0 };
    localStorage.setItem("farmstead-profile", JSON.stringify(stored));
  });
  await open("?scene=Map");
  await waitFor(page, (d) => inScene("Map")(d) && d.time.timeSinceLevelLoad > 1.5);
  return tapUntil(page, "Level-01", (d) => !!findObject(d, "NoEnergyClose"), { what: "the no-energy panel" });
}

async function walk(page, open, visit, { storage = true } = {}) {
  await open("");
  for (const s of screens) {
    await visit(s.name, await s.reach(page));
    if (s.leave) await s.leave(page);
  }
  await visit("the result panel", await reachResult(page, open));
  if (storage) await visit("the map's no-energy panel", await reachNoEnergy(page, open));
}

test("every object the player taps is at least 44 x 44 CSS px on a 780 x 360 phone", { timeout: 600000 }, async () => {
  const page = await openPage(shared.chromium.browser);
  const small = [];
  const seen = new Set();
  await walk(page, (query) => page.goto(shared.site.url + query), async (where, dump) => {
    const k = await cssPerUnit(page, dump);
    const found = tappables(dump);
    assert.ok(found.length > 0, `${where} has something to tap`);
    if (where === "goods lying on the field" && found.some((t) => t.tag === "Product")) seen.add(where);
    for (const t of found) {
      if (t.w * k < 44 || t.h * k < 44) small.push(`${where}: ${t.name} ${(t.w * k).toFixed(0)} x ${(t.h * k).toFixed(0)}`);
    }
  });
  assert.ok(seen.has("goods lying on the field"), "goods were measured");
  assert.deepEqual(small, [], "hit areas under 44 CSS px");
  await page.close();
});

test("the progress-not-kept banner is in the game's font and covers nothing the player taps", { timeout: 600000 }, async () => {
  const page = await openPage(shared.chromium.browser, {
    beforeLoad: () => {
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("The user denied permission to access the database.", "SecurityError"); },
      });
    },
  });
  const open = async (query) => {
    await page.goto(shared.site.url + query);
    await page.waitForFunction(() => !document.getElementById("missing").hidden);
    await page.click("#missing-play");
  };
  const covered = [];
  // Without storage the energy cannot be set aside for the no-energy panel.
  await walk(page, open, async (where) => {
    await pause(300);  // what rises clear of the banner has risen
    const now = await dumpOf(page);
    const banner = findObject(now, "ProfileWarning");
    assert.ok(banner, `${where} shows the banner`);
    assert.equal(component(banner, "TextLabel").font, "Comfortaa-Bold", "the game's font");
    const band = findObject(now, "ProfileWarning/Band");
    const [bw, bh] = band.localScale;
    const b = { x0: band.position[0] - bw / 2, x1: band.position[0] + bw / 2, y0: band.position[1] - bh / 2, y1: band.position[1] + bh / 2 };
    const overlap = (p, q) => p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
    // The panels' backgrounds stop taps behind them; they are not targets.
    const targets = tappables(now).filter((t) => t.w < 8 && !/\/(Dim|PanelBack|StartBack)$/.test(t.name));
    for (const [i, t] of targets.entries()) {
      if (overlap(t, b)) covered.push(`${where}: ${t.name} under the banner`);
      // What rose clear of the banner must not land on another target (a
      // level's panels stand in front of what they cover).
      if (!["the menu", "the map"].includes(where)) continue;
      for (const u of targets.slice(i + 1)) {
        if (overlap(t, u)) covered.push(`${where}: ${t.name} on ${u.name}`);
      }
    }
    if (where === "a level's start panel") await screenshot(page, "banner-start-780x360");
    if (where === "the map") await screenshot(page, "banner-map-780x360");
  }, { storage: false });
  assert.deepEqual(covered, [], "targets under the banner or on each other");
  await page.close();
});

// The menu with everything the page can add at once: the "progress not kept"
// banner (storage refused), the full-screen and Install buttons and the
// update notice (a new build ready). On a phone, a 16:9 window and a 4:3
// tablet, none of them covers another or anything the game draws to tap.
const menuShapes = [
  { name: "780 x 360 phone", device: phone },
  { name: "1280 x 720", device: { ...phone, viewport: { ...phone.viewport, width: 1280, height: 720, deviceScaleFactor: 1 } } },
  { name: "1024 x 768", device: { ...phone, viewport: { ...phone.viewport, width: 1024, height: 768, deviceScaleFactor: 1 } } },
];
test("on the menu the banner, the update notice and the page's buttons stand clear of each other and of every button", { timeout: 300000 }, async () => {
  const clashes = [];
  for (const shape of menuShapes) {
    const page = await openPage(shared.chromium.browser, {
      device: shape.device,
      beforeLoad: () => {
        Object.defineProperty(window, "localStorage", {
          get() { throw new DOMException("The user denied permission to access the database.", "SecurityError"); },
        });
      },
    });
    await page.goto(shared.site.url);
    await page.waitForFunction(() => !document.getElementById("missing").hidden);
    await page.click("#missing-play");
    await waitFor(page, (d) => inScene("Menu")(d) && d.time.timeSinceLevelLoad > 1.5);
    // The browser offers neither here: shown as a browser that offers both would.
    await page.evaluate(() => { for (const id of ["fullscreen", "install", "update"]) document.getElementById(id).hidden = false; });
    await pause(300);
    const dump = await dumpOf(page);
    const pageRects = await page.evaluate(() => ["fullscreen", "install", "update"].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { name: `#${id}`, x0: r.left, x1: r.right, y0: r.top, y1: r.bottom };
    }));
    // World rectangles to CSS px (y grows downwards on the page).
    const onPage = async (name, w) => {
      const [ax, ay] = await worldToPage(page, dump, [w.x0, w.y0]);
      const [bx, by] = await worldToPage(page, dump, [w.x1, w.y1]);
      return { name, x0: Math.min(ax, bx), x1: Math.max(ax, bx), y0: Math.min(ay, by), y1: Math.max(ay, by) };
    };
    const band = findObject(dump, "ProfileWarning/Band");
    assert.ok(band, `${shape.name}: the banner shows`);
    const [bw, bh] = band.localScale;
    const banner = await onPage("the banner", { x0: band.position[0] - bw / 2, x1: band.position[0] + bw / 2, y0: band.position[1] - bh / 2, y1: band.position[1] + bh / 2 });
    const targets = [];
    for (const t of tappables(dump).filter((t) => t.w < 8)) targets.push(await onPage(t.name, t));
    const overlap = (p, q) => p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
    const view = shape.device.viewport;
    const shown = [...pageRects, banner];
    for (const [i, a] of shown.entries()) {
      if (a.x0 < 0 || a.y0 < 0 || a.x1 > view.width || a.y1 > view.height) clashes.push(`${shape.name}: ${a.name} off the page`);
      for (const b of [...shown.slice(i + 1), ...targets]) {
        if (overlap(a, b)) clashes.push(`${shape.name}: ${a.name} on ${b.name}`);
      }
    }
    if (shape.device === phone) await screenshot(page, "menu-banner-update-780x360");
    await page.close();
  }
  assert.deepEqual(clashes, [], "what the page adds lies on something");
});
