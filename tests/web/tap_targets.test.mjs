// Thumb-sized targets on a phone 360 CSS px tall (780 x 360): every object
// the player can tap on the menu, the map, a level (its start panel and in
// play) and the result panel has a hit area of at least 44 x 44 CSS px; and
// the "progress not kept" banner, in the game's font, covers none of them.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import {
  component, dumpOf, findObject, inScene, launch, openPage, screenshot, serveSite, tapUntil, waitFor,
} from "./harness.mjs";

let site, chromium;
before(async () => {
  site = await serveSite();
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  await site?.close();
});

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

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
    return [{ name: o.path, x0: cx - w / 2, x1: cx + w / 2, y0: cy - h / 2, y1: cy + h / 2, w, h }];
  });
}

// Each screen a player taps through, reached on one page.
const screens = [
  { name: "the menu", reach: (page) => waitFor(page, (d) => inScene("Menu")(d) && d.time.timeSinceLevelLoad > 1.5) },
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

async function walk(page, open, visit) {
  await open("");
  for (const s of screens) await visit(s.name, await s.reach(page));
  await visit("the result panel", await reachResult(page, open));
}

test("every object the player taps is at least 44 x 44 CSS px on a 780 x 360 phone", { timeout: 300000 }, async () => {
  const page = await openPage(chromium.browser);
  const small = [];
  await walk(page, (query) => page.goto(site.url + query), async (where, dump) => {
    const k = await cssPerUnit(page, dump);
    const found = tappables(dump);
    assert.ok(found.length > 0, `${where} has something to tap`);
    for (const t of found) {
      if (t.w * k < 44 || t.h * k < 44) small.push(`${where}: ${t.name} ${(t.w * k).toFixed(0)} x ${(t.h * k).toFixed(0)}`);
    }
  });
  assert.deepEqual(small, [], "hit areas under 44 CSS px");
  await page.close();
});

test("the progress-not-kept banner is in the game's font and covers nothing the player taps", { timeout: 300000 }, async () => {
  const page = await openPage(chromium.browser, {
    beforeLoad: () => {
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("The user denied permission to access the database.", "SecurityError"); },
      });
    },
  });
  const open = async (query) => {
    await page.goto(site.url + query);
    await page.waitForFunction(() => !document.getElementById("missing").hidden);
    await page.click("#missing-play");
  };
  const covered = [];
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
  });
  assert.deepEqual(covered, [], "targets under the banner or on each other");
  await page.close();
});
