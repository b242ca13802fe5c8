// How the game behaves as a page on a phone: a hidden tab pauses a running
// level, and sound starts with the first tap with the music playing.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { findObject, inScene, launch, openPage, serveSite, tapUntil, tapWorld, waitFor } from "./harness.mjs";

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

test("a hidden tab pauses a running level", { timeout: 120000 }, async () => {
  const page = await openPage(chromium.browser);
  await page.goto(site.url);
  await waitFor(page, inScene("Menu"), { what: "the menu" });
  await tapUntil(page, "BtnStart", inScene("Map"));
  await tapUntil(page, "Level-01", inScene("GameLevel-01"));
  await tapUntil(page, "StartBtn", (d) => !findObject(d, "StartBtn") && !d.statics["PauseManager.isPaused"],
    { what: "the level running" });
  const running = await waitFor(page, (d) => d.time.timeSinceLevelLoad > 1);

  // Another tab in front hides this one, as switching apps on a phone does.
  const other = await chromium.browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
  await pause(1500);
  await page.bringToFront();
  await other.close();
  const back = await waitFor(page, (d) => d.frame > running.frame + 5, { what: "frames after coming back" });
  assert.equal(back.statics["PauseManager.isPaused"], true, "the level is paused on coming back");
  assert.ok(findObject(back, "ResumeBtn"), "the pause panel offers to resume");
  await page.close();
});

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
  await page.goto(site.url);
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
