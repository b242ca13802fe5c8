// How the game behaves as a page on a phone: a hidden tab or the phone held
// upright pauses a running level, and sound starts with the first tap with the music playing.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  component, findObject, inScene, launch, openPage, pause, phone, tapUntil, tapWorld, useBrowser, waitFor,
} from "./harness.mjs";

const shared = useBrowser();

// Each way the player stops seeing a running level, and how it ends.
const lookAways = [
  {
    what: "a hidden tab",
    // Another tab in front hides this one, as switching apps on a phone does.
    away: async (page) => {
      const other = await shared.chromium.browser.newPage();
      await other.bringToFront();
      assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
      await pause(1500);
      await page.bringToFront();
      await other.close();
    },
  },
  {
    what: "the turn-your-phone picture",
    // The phone held upright: the picture covers the game while the tab stays shown.
    away: async (page) => {
      await page.setViewport({ ...phone.viewport, width: 360, height: 780, isLandscape: false });
      await page.waitForFunction(() => getComputedStyle(document.getElementById("turn")).display !== "none");
      await pause(1500);
      await page.setViewport(phone.viewport);
      await page.waitForFunction(() => getComputedStyle(document.getElementById("turn")).display === "none");
    },
  },
];

for (const { what, away } of lookAways) {
  test(`${what} pauses a running level`, { timeout: 120000 }, async () => {
    const page = await openPage(shared.chromium.browser);
    await page.goto(shared.site.url);
    await waitFor(page, inScene("Menu"), { what: "the menu" });
    await tapUntil(page, "BtnStart", inScene("Map"));
    await tapUntil(page, "Level-01", inScene("GameLevel-01"));
    await tapUntil(page, "StartBtn", (d) => !findObject(d, "StartBtn") && !d.statics["PauseManager.isPaused"],
      { what: "the level running" });
    const running = await waitFor(page, (d) => d.time.timeSinceLevelLoad > 1);
    await away(page);
    const back = await waitFor(page, (d) => d.frame > running.frame + 5, { what: "frames after coming back" });
    assert.equal(back.statics["PauseManager.isPaused"], true, "the level is paused on coming back");
    assert.ok(findObject(back, "ResumeBtn"), "the pause panel offers to resume");
    await page.close();
  });
}

// A page, like the desktop window, shows adverts only when asked for, and no
// Exit button, which would have nothing to quit to.
const advertCases = [
  { query: "", adverts: false },
  { query: "?sandbox-ads=1", adverts: true },
];
for (const { query, adverts } of advertCases) {
  test(`the menu at "${query || "/"}" has ${adverts ? "" : "no "}adverts and no Exit`, { timeout: 90000 }, async () => {
    const page = await openPage(shared.chromium.browser);
    await page.goto(shared.site.url + query);
    const menu = await waitFor(page, (d) => inScene("Menu")(d) && d.time.timeSinceLevelLoad > 2, { what: "the menu" });
    const videoShown = (d) => component(findObject(d, "BtnVideoAd"), "SpriteRenderer")?.visible === true;
    const bannerShown = (d) => d.log.some((l) => l.text.includes("onBannerEvent---onAdLoaded"));
    if (adverts) {
      await waitFor(page, (d) => videoShown(d) && bannerShown(d), { what: "the test video button and banner" });
    } else {
      assert.equal(videoShown(menu), false, "no video button");
      assert.equal(bannerShown(menu), false, "no banner");
    }
    assert.equal(findObject(menu, "BtnExit"), undefined, "no Exit button");
    assert.equal(findObject(menu, "BtnExitCaption"), undefined, "no Exit caption");
    await page.close();
  });
}

test("sound starts on the first tap and the menu music plays", { timeout: 90000 }, async () => {
  // A browser of its own: one that has seen a tap on this site may allow sound at once.
  const fresh = await launch();
  const page = await openPage(fresh.browser, {
    beforeLoad: () => {
      // Keeps every buffer source the game starts, to see what is playing.
      window.__farmSources = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        const entry = { node: this, ended: false };
        this.addEventListener("ended", () => { entry.ended = true; });
        window.__farmSources.push(entry);
        return start.apply(this, args);
      };
    },
  });
  await page.goto(shared.site.url);
  const menu = await waitFor(page, inScene("Menu"), { what: "the menu" });
  // (Headless Chromium lets a context run before any gesture, so only the
  // state after the first tap can be checked here.)
  // A tap on the ground of the menu, away from its buttons.
  await tapWorld(page, menu, [0, 3.2]);
  await page.waitForFunction(() => window.Module.farmAudioContext.state === "running", { timeout: 10000 });
  const music = await page.waitForFunction(() => window.__farmSources
    .filter((s) => s.node.loop && !s.ended && s.node.buffer && s.node.buffer.duration > 10)
    .map((s) => s.node.buffer.duration)[0], { timeout: 20000 });
  assert.ok((await music.jsonValue()) > 10, "a long looping clip (the music) is playing");
  await fresh.close();
});

test("the browser's language picks the game's on the first visit and the settings keep another", { timeout: 120000 }, async () => {
  const fresh = await launch();
  const page = await openPage(fresh.browser, {
    beforeLoad: () => Object.defineProperty(navigator, "language", { get: () => "pt-BR" }),
  });
  const caption = (dump, name) => component(findObject(dump, name), "TextLabel").text;
  await page.goto(shared.site.url);
  let menu = await waitFor(page, inScene("Menu"), { what: "the menu" });
  assert.equal(menu.profile.language, "pt-BR");
  assert.equal(caption(menu, "BtnStart/Caption"), "Jogar");
  // German chosen on the settings panel, kept in the page's storage for the next visit.
  await tapUntil(page, "BtnSettings", (d) => !!findObject(d, "SettingsLang-de"), { what: "the settings" });
  await tapUntil(page, "SettingsLang-de", (d) => d.profile.language === "de", { what: "German" });
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("farmstead-profile")));
  assert.equal(JSON.stringify(stored).includes('"de"'), true, "the choice is in the browser's storage");
  await page.reload();
  menu = await waitFor(page, inScene("Menu"), { what: "the menu again" });
  assert.equal(menu.profile.language, "de", "the kept choice wins over the browser's language");
  assert.equal(caption(menu, "BtnStart/Caption"), "Spielen");
  await fresh.close();
});
