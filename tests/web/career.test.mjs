// A new player on a phone: start-up, the menu, the map, level 1 played to a
// win by touch, level 2 open on the map; then a purchase in the shop, and a
// reload that keeps the career, the energy and the purchase (granted once).
import { before, test } from "node:test";
import assert from "node:assert/strict";
import {
  component, findObject, inScene, openPage, screenshot, tapObject, tapUntil, useBrowser, waitFor,
} from "./harness.mjs";
import { playLevel } from "./level_player.mjs";

const shared = useBrowser();
let page;
const dialogs = [];

before(async () => {
  await shared.ready;
  page = await openPage(shared.chromium.browser);
  // Purchases are answered on the game's own panel, never a browser dialog.
  page.on("dialog", (dialog) => {
    dialogs.push(dialog.message());
    dialog.dismiss();
  });
});

const currentLevel = (dump) =>
  [1, 2].find((n) => {
    const marker = findObject(dump, `Level-0${n}`);
    const beat = marker && component(marker, "HeartBeatAnimationEffect");
    return beat && beat.endScaleX > 1;  // the level to play next beats
  });

test("a new player plays level 1 to a win by touch and finds level 2 open", { timeout: 420000 }, async () => {
  await page.goto(shared.site.url);
  const first = await waitFor(page, (d) => ["Startup", "Menu"].includes(d.scene.name), { what: "start-up" });
  assert.equal(first.profile.userLevelAdvance, undefined, "a new player has no career yet");
  await waitFor(page, inScene("Menu"), { what: "the menu" });
  await screenshot(page, "menu-2340x1080");

  await tapUntil(page, "BtnStart", inScene("Map"), { what: "the map" });
  const map = await waitFor(page, (d) => currentLevel(d) !== undefined, { what: "the map's markers" });
  assert.equal(currentLevel(map), 1);
  await screenshot(page, "map-2340x1080");

  await tapUntil(page, "Level-01", inScene("GameLevel-01"), { what: "level 1" });
  const { dump: end, taps } = await playLevel(page, {
    onHalfway: () => screenshot(page, "level1-playing-2340x1080"),
  });
  assert.equal(end.statics["GameController.gameIsWon"], true, `level 1 was lost after ${taps} taps`);
  await waitFor(page, (d) => !!findObject(d, "NextLevelBtn"), { what: "the result panel" });
  await new Promise((ok) => setTimeout(ok, 1500));  // the panel's entrance
  await screenshot(page, "level1-won-2340x1080");

  await tapUntil(page, "NextLevelBtn", inScene("Map"), { what: "the map after the win" });
  const after = await waitFor(page, (d) => currentLevel(d) !== undefined, { what: "the map's markers" });
  assert.equal(currentLevel(after), 2, "level 2 is the one to play next");
  assert.ok(after.profile.userLevelAdvance >= 1, "the win is in the profile");
});

test("a reload keeps the career, the energy and a completed purchase, granted once", { timeout: 180000 }, async () => {
  await tapUntil(page, "BtnBack", inScene("Menu"), { what: "the menu" });
  const shop = await tapUntil(page, "BtnShop", inScene("Shop"), { what: "the shop" });
  const energyBefore = shop.profile.PlayerEnergy;
  await tapUntil(page, "BuyEnergy", (d) => !!findObject(d, "BuyEnergyItem-01"));
  await tapObject(page, "BuyEnergyItem-01");
  // The game's purchase panel names the pack and says no money moves; its Buy is tapped by touch.
  const panel = await waitFor(page, (d) => !!findObject(d, "StoreBuy"), { what: "the purchase panel" });
  const label = (name) => component(findObject(panel, name), "TextLabel").text;
  assert.match(label("StoreProductName"), /\S/, "the panel names the product");
  assert.equal(label("StoreTestLine"), "Test purchase: no money moves");
  for (const button of ["StoreBuy", "StoreCancel", "StoreDecline"]) assert.ok(findObject(panel, button), button);
  assert.equal(panel.profile.PlayerEnergy, energyBefore, "nothing is granted before the answer");
  await new Promise((ok) => setTimeout(ok, 500));  // the panel drawn for the picture
  await screenshot(page, "purchase-panel-2340x1080");
  await tapObject(page, "StoreBuy");
  const bought = await waitFor(page, (d) => d.profile.PlayerEnergy === energyBefore + 20,
    { what: "the energy pack's grant" });
  const kept = bought.profile;
  assert.deepEqual(dialogs, [], "no browser dialog opened");
  assert.ok(!findObject(bought, "StoreBuy"), "the panel closes after Buy");

  await page.reload();
  const reloaded = await waitFor(page, inScene("Menu"), { what: "the menu after the reload" });
  // The store must not hand the completed purchase over again.
  await new Promise((ok) => setTimeout(ok, 1000));
  const settled = await waitFor(page, inScene("Menu"));
  for (const dump of [reloaded, settled]) {
    assert.equal(dump.profile.PlayerEnergy, kept.PlayerEnergy, "energy kept and granted once");
    for (const [key, value] of Object.entries(kept)) {
      if (key.startsWith("sandboxStore.") || ["userLevelAdvance", "PlayerMoney"].includes(key)) {
        assert.deepEqual(dump.profile[key], value, `profile key ${key}`);
      }
    }
  }
  await tapUntil(page, "BtnStart", inScene("Map"), { what: "the map after the reload" });
  const map = await waitFor(page, (d) => currentLevel(d) !== undefined, { what: "the map's markers" });
  assert.equal(currentLevel(map), 2, "the career is kept");
});
