// The browser build's figures, measured in the same headless Chromium as the
// browser tests, as ratios against the desktop build on this machine:
//   - a shipped level's whole frame in play (logic and WebGL drawing, waited
//     for) against the desktop's frame of the same level played the same way
//     (build/bench/farm_bench ShippedLevelFrame): GameLevel-07 with seed 1, six
//     frames, a touch on its start button, 60 frames of warm-up, then the median
//     of nine rounds of 50 frames of 1/60 s, each round waited for until drawn;
//   - opening the page on the local server to the menu's first frame, against
//     the desktop's cold start to the menu (farm_bench ColdStart) and the 3 s goal;
//   - the whole download compressed as the server sends it (goal 12 MB);
//   - memory over minutes of play (the wasm heap and the JS heap, first and last).
// Usage: node bench/web/web_bench.mjs [--minutes N] [--desktop-frame-ms X] [--desktop-start-ms Y]
// Without the desktop figures it runs build/bench/farm_bench for them.
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { join } from "node:path";
import {
  desktop, dumpOf, findObject, gzippedSize, inScene, launch, openPage, serveSite, siteDir, tapUntil, waitFor, worldToPage,
} from "../../tests/web/harness.mjs";
import { playLevel } from "../../tests/web/level_player.mjs";

const arg = (name, fallback) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const minutes = arg("minutes", 10);

function desktopFigures() {
  let frameMs = arg("desktop-frame-ms", NaN), startMs = arg("desktop-start-ms", NaN);
  if (!Number.isNaN(frameMs) && !Number.isNaN(startMs)) return { frameMs, startMs };
  const run = spawnSync("build/bench/farm_bench",
    ["--benchmark_filter=ShippedLevelFrame|ColdStart.*menu", "--benchmark_format=json"],
    { encoding: "utf8", env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } });
  const report = JSON.parse(run.stdout);
  for (const b of report.benchmarks) {
    if (/ShippedLevelFrame/.test(b.name) && Number.isNaN(frameMs)) frameMs = b.ms_frame;
    if (/ColdStart.*menu/.test(b.name) && Number.isNaN(startMs)) startMs = b.ms_to_first_frame;
  }
  return { frameMs, startMs };
}

const site = await serveSite();
const chromium = await launch();
try {
  // Start-up: the page opened to the menu's first frame (no cache, a fresh profile).
  const page = await openPage(chromium.browser, { device: desktop });
  const opened = Date.now();
  await page.goto(site.url);
  await page.waitForFunction(() => !!window.Farmstead);
  await page.evaluate(() => window.Farmstead.ready.then(() => true));
  const startMs = Date.now() - opened;
  await page.close();

  // A level's frame in play: held and stepped by the page, as the desktop side is.
  const level = await openPage(chromium.browser, { device: desktop });
  await level.goto(`${site.url}?scene=GameLevel-07&hold=1&fps=60&seed=1`);
  await level.waitForFunction(() => !!window.Farmstead);
  await level.evaluate(() => window.Farmstead.ready.then(() => true));
  await level.evaluate(() => window.Module._farm_step(6));
  const start = findObject(await dumpOf(level), "StartBtn");
  if (!start) throw new Error("GameLevel-07 shows no start button after six frames");
  // A press and a release, a frame each, as the desktop side taps it.
  const [x, y] = await worldToPage(level, await dumpOf(level), start.position);
  await level.mouse.move(x, y);
  await level.mouse.down();
  await level.evaluate(() => window.Module._farm_step(1));
  await level.mouse.up();
  await level.evaluate(() => window.Module._farm_step(1));
  const playing = await dumpOf(level);
  if (findObject(playing, "StartBtn")) throw new Error("the start button took no touch");
  const frameMs = await level.evaluate(() => {
    const gl = document.getElementById("canvas").getContext("webgl2");
    const pixel = new Uint8Array(4);
    const run = (n) => {
      const t = performance.now();
      window.Module._farm_step(n);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      return (performance.now() - t) / n;
    };
    run(60);  // warm-up
    const rounds = [];
    for (let i = 0; i < 9; i++) rounds.push(run(50));
    rounds.sort((a, b) => a - b);
    return rounds[4];
  });
  const sprites = JSON.parse(await level.evaluate(() => window.Farmstead.dump())).objects
    .filter((o) => o.activeInHierarchy && o.components.some((c) => c.type === "SpriteRenderer")).length;
  await level.close();

  // Download: every file of the site, gzipped as the local server sends it.
  const files = readdirSync(siteDir).filter((f) => !f.endsWith(".map"));
  const sizes = Object.fromEntries(files.map((f) => [f, gzippedSize(f)]));
  const totalMB = Object.values(sizes).reduce((a, b) => a + b, 0) / 1e6;

  // Memory over play: the career's first level played by touch again and again.
  const play = await openPage(chromium.browser);
  await play.goto(site.url);
  await waitFor(play, inScene("Menu"), { what: "the menu" });
  const memory = () => play.evaluate(() => ({
    wasmMB: window.Module.HEAP8.length / 1e6,
    jsMB: performance.memory ? performance.memory.usedJSHeapSize / 1e6 : NaN,
  }));
  const samples = [];
  const end = Date.now() + minutes * 60000;
  while (Date.now() < end) {
    await tapUntil(play, "BtnStart", inScene("Map")).catch(() => {});
    await tapUntil(play, "Level-01", inScene("GameLevel-01")).catch(() => {});
    samples.push(await memory());
    await playLevel(play, { timeout: Math.max(5000, end - Date.now()) }).catch(() => {});
    samples.push(await memory());
    await play.goto(site.url);
    await waitFor(play, inScene("Menu"));
  }
  const desk = desktopFigures();
  const f = (x) => x.toFixed(2);
  console.log(`GameLevel-07 in play (${sprites} sprites, 1280 x 720): web frame ${f(frameMs)} ms, ` +
    `desktop frame ${f(desk.frameMs)} ms: ratio ${f(frameMs / desk.frameMs)} (goal <= 2)`);
  console.log(`web menu first frame ${startMs} ms from opening the page (goal <= 3000), desktop ${f(desk.startMs)} ms: ratio ${f(startMs / desk.startMs)}`);
  console.log(`download ${f(totalMB)} MB gzipped (goal <= 12): ` +
    Object.entries(sizes).sort((a, b) => b[1] - a[1]).slice(0, 4).map(([k, v]) => `${k} ${f(v / 1e6)}`).join(", "));
  if (samples.length >= 2) {
    const a = samples[0], b = samples[samples.length - 1];
    console.log(`memory over ${minutes} min (${samples.length} samples): wasm ${f(a.wasmMB)} -> ${f(b.wasmMB)} MB, ` +
      `JS heap ${f(a.jsMB)} -> ${f(b.jsMB)} MB: ratio ${f((b.wasmMB + b.jsMB) / (a.wasmMB + a.jsMB))}`);
  }
} finally {
  await chromium.close();
  await site.close();
}
