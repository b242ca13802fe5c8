// The daily farm is made and proved in the page itself, by the game's own
// level maker and bot: the day's level the page opens is the desktop's for
// the same day, byte for byte (its text's fingerprint, the proof's runs and
// the level's times and missions as the game reads them).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import {
  component, findObject, inScene, launch, openPage, screenshot, serveSite, tapUntil, waitFor,
} from "./harness.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const desktopGame = process.env.FARM_DESKTOP_GAME || join(root, "build/farmstead");
// The day a headless run with a profile in memory starts on.
const headlessStart = 1767225600;

let site, chromium, page;
before(async () => {
  site = await serveSite();
  chromium = await launch();
  page = await openPage(chromium.browser);
});
after(async () => {
  await chromium?.close();
  await site?.close();
});

const madeLine = (dump) => dump.log.map((l) => l.text).find((t) => t.startsWith("Daily farm of day "));
const controller = (dump) => component(findObject(dump, "GameController"), "GameController");

test("the page makes and proves the day's level, the same as the desktop's", { timeout: 240000 }, async () => {
  await page.goto(site.url);
  await waitFor(page, inScene("Menu"), { what: "the menu" });
  await tapUntil(page, "BtnDaily", (d) => !!findObject(d, "DailyPanel") || d.scene.name === "DailyFarm",
    { what: "the daily farm's panel" });
  const daily = await waitFor(page, inScene("DailyFarm"), { timeout: 120000, what: "the day's level" });
  const line = madeLine(daily);
  assert.ok(line, "the page says which level it made");
  assert.match(line, /candidate \d+ proved: steady \d+ \d+ \d+ s.*; \d+ bytes, fingerprint [0-9a-f]{16}/);
  await new Promise((ok) => setTimeout(ok, 800));
  await screenshot(page, "daily-start-2340x1080");

  // The desktop on the same day, from a fresh profile as the page's.
  const day = Number(line.match(/of day (\d+)/)[1]);
  const dir = mkdtempSync(join(tmpdir(), "farm-daily-"));
  try {
    const script = join(dir, "daily.script");
    const dumpFile = join(dir, "dump.json");
    writeFileSync(script, [
      `clock +${day * 86400 + 43200 - headlessStart}`,
      "wait 2", "tap BtnDaily", "wait 20", `dump ${dumpFile}`, "",
    ].join("\n"));
    const run = spawnSync(desktopGame, ["--headless", "--scene", "Menu", "--script", script],
      { encoding: "utf8" });
    assert.equal(run.status, 0, run.stderr);
    const desktop = JSON.parse(readFileSync(dumpFile, "utf8"));
    assert.equal(desktop.scene.name, "DailyFarm");
    assert.equal(madeLine(desktop), line, "the same candidate, runs and text");
    // The level as the game built it: missions, money, prizes, gold and fail times.
    assert.deepEqual(controller(daily), controller(desktop));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
