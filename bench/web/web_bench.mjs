// The browser build against the desktop build, like with like, in one run:
//   - a shipped level's frame in play at the phone's 2340 x 1080 (a 780 x 360
//     page at three device pixels per CSS pixel) and at 1280 x 720, measured
//     the same way on both sides (build/bench/farm_bench MatchedLevelFrame):
//     GameLevel-07 with seed 1, six frames, a tap on its start button, 60
//     frames of warm-up, five rounds of 60 frames of 1/60 s with every frame
//     waited for until drawn (1,200 frames without drawing), the median round; once drawing ("frame") and
//     once building the frame without drawing it ("logic"), so the frame's
//     time splits into the game's logic and the drawing. The two sides take
//     turns, round after round, so the machine's load falls on both alike;
//   - the start: the page opened (no cache) to the menu's first frame against
//     the desktop's cold start to the menu (ColdStartToFirstFrame menu), also
//     taking turns;
//   - both on two cores and on all of them (each side pinned with taskset);
//   - the whole download as the host sends it (brotli);
//   - memory: the wasm heap in use (not its reserved size) and the JS heap
//     over minutes of levels played by touch in one page, never reloaded.
// Usage: node bench/web/web_bench.mjs [--minutes N] [--rounds R] [--cores 2,all|none]
//          [--kinds frame,logic] [--desktop BUILD]
// (after scripts/web.sh and the desktop build with -DFARM_BUILD_BENCH=ON, in
// build/ unless --desktop names another; FARM_WEB_SITE serves another site
// folder, so a copy can be measured while the tree builds on).
import { spawnSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { cpus } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, constants as zlib } from "node:zlib";
import {
  dumpOf, findObject, inScene, launch, openPage, phone, serveSite, siteDir, tapUntil, waitFor, worldToPage,
} from "../../tests/web/harness.mjs";
import { playLevel } from "../../tests/web/level_player.mjs";

const option = (name, fallback) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const minutes = Number(option("minutes", 10));
const rounds = Number(option("rounds", 3));
// --cores none leaves out the frames and the start (the memory run alone).
const coreSets = option("cores", "2,all").split(",").filter((c) => c && c !== "none");
// --kinds logic measures the game's logic alone (frames built, not drawn).
const kinds = option("kinds", "frame,logic").split(",");
const desktopBinary = join(option("desktop", "build"), "bench/farm_bench");
const allCores = cpus().length;

const screens = [
  { name: "2340 x 1080", width: 2340, height: 1080, device: phone },
  {
    name: "1280 x 720", width: 1280, height: 720,
    device: { ...phone, viewport: { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true } },
  },
];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const f = (x, digits = 2) => (Number.isFinite(x) ? x.toFixed(digits) : "n/a");

// Pins a process and everything it started to the cores (a taskset list).
function pin(pid, cpuList) {
  const children = spawnSync("sh", ["-c", `pgrep -P ${pid}`], { encoding: "utf8" }).stdout.split(/\s+/).filter(Boolean);
  spawnSync("taskset", ["-a", "-p", "-c", cpuList, String(pid)], { stdio: "ignore" });
  for (const child of children) pin(Number(child), cpuList);
}

function desktopBench(filter, cpuList, counter) {
  const command = cpuList ? ["taskset", "-c", cpuList, desktopBinary] : [desktopBinary];
  const run = spawnSync(command[0], [...command.slice(1), `--benchmark_filter=${filter}`, "--benchmark_format=json"],
    { encoding: "utf8", env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } });
  try {
    const report = JSON.parse(run.stdout);
    return report.benchmarks.length ? report.benchmarks[0][counter] : NaN;
  } catch (e) {
    console.error(`farm_bench ${filter}: ${run.stderr.slice(-400)}`);
    return NaN;
  }
}

// A level page held for stepping, past its start button and warmed up.
async function levelPage(browser, site, screen, draw) {
  const page = await openPage(browser, { device: screen.device });
  await page.goto(`${site.url}?scene=GameLevel-07&hold=1&fps=60&seed=1&draw=${draw ? 1 : 0}`);
  await page.waitForFunction(() => !!window.Farmstead);
  await page.evaluate(() => window.Farmstead.ready.then(() => true));
  await page.evaluate(() => window.Module._farm_step(6));
  const start = findObject(await dumpOf(page), "StartBtn");
  if (!start) throw new Error("GameLevel-07 shows no start button after six frames");
  // A press and a release, a frame each, as the desktop side taps it.
  const [x, y] = await worldToPage(page, await dumpOf(page), start.position);
  await page.touchscreen.touchStart(x, y);
  await page.evaluate(() => window.Module._farm_step(1));
  await page.touchscreen.touchEnd();
  await page.evaluate(() => window.Module._farm_step(1));
  if (findObject(await dumpOf(page), "StartBtn")) throw new Error("the start button took no touch");
  page.farmDraws = draw;
  await webFrames(page, 60, draw);
  return page;
}

// Frames run one at a time, each drawn one waited for until drawn (a pixel
// read back, as the desktop waits for the driver; with nothing drawn neither
// side waits): ms a frame.
function webFrames(page, count, wait) {
  return page.evaluate((n, waitEach) => {
    const gl = document.getElementById("canvas").getContext("webgl2");
    const pixel = new Uint8Array(4);
    const t = performance.now();
    for (let i = 0; i < n; i++) {
      window.Module._farm_step(1);
      if (waitEach) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    }
    return (performance.now() - t) / n;
  }, count, wait);
}

async function webRound(page) {
  const times = [];
  // As many frames a round as the desktop side (1,200 for the logic alone).
  const frames = page.farmDraws ? 60 : 1200;
  for (let i = 0; i < 5; i++) times.push(await webFrames(page, frames, page.farmDraws));
  return median(times);
}

// The page opened with nothing cached to the menu's first frame, ms.
async function webStart(browser, site) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate(phone);
  await page.goto(`${site.url}?scene=Menu`);
  const handle = await page.waitForFunction(() => {
    const mark = performance.getEntriesByName("farm-first-frame-Menu")[0];
    return mark ? mark.startTime : null;
  }, { timeout: 60000 });
  const ms = await handle.jsonValue();
  await context.close();
  return ms;
}

const site = await serveSite();
const results = [];
try {
  for (const cores of coreSets) {
    const cpuList = cores === "all" ? null : `0-${Number(cores) - 1}`;
    const label = cores === "all" ? `all ${allCores} cores` : `${cores} cores`;
    const chromium = await launch();
    if (cpuList) pin(chromium.browser.process().pid, cpuList);
    for (const screen of screens) {
      const figures = { frame: { web: [], desktop: [] }, logic: { web: [], desktop: [] } };
      for (let r = 0; r < rounds; r++) {
        for (const kind of kinds) {
          // A fresh level each round on both sides, as the desktop starts a
          // fresh process: the same frames of the same level are measured
          // (the same page on would measure the level's later minutes, and
          // its result panel once the clock has run out).
          const page = await levelPage(chromium.browser, site, screen, kind === "frame");
          if (cpuList) pin(chromium.browser.process().pid, cpuList);
          figures[kind].web.push(await webRound(page));
          await page.close();
          figures[kind].desktop.push(desktopBench(
            `MatchedLevelFrame/width:${screen.width}/height:${screen.height}/draw:${kind === "frame" ? 1 : 0}/`, cpuList, "ms_frame"));
        }
      }
      const m = (kind, side) => median(figures[kind][side]);
      results.push({ label, screen: screen.name, web: m("frame", "web"), desktop: m("frame", "desktop"), webLogic: m("logic", "web"), desktopLogic: m("logic", "desktop") });
      const r = results[results.length - 1];
      console.log(`${label}, ${screen.name}: frame web ${f(r.web)} ms, desktop ${f(r.desktop)} ms (${f(r.web / r.desktop)}x); ` +
        `logic web ${f(r.webLogic, 3)} ms, desktop ${f(r.desktopLogic, 3)} ms (${f(r.webLogic / r.desktopLogic)}x, goal <= 1.5); ` +
        `drawing web ${f(r.web - r.webLogic)} ms, desktop ${f(r.desktop - r.desktopLogic)} ms`);
    }
    const start = { web: [], desktop: [] };
    for (let r = 0; r < rounds; r++) {
      start.web.push(await webStart(chromium.browser, site));
      start.desktop.push(desktopBench("ColdStartToFirstFrame/menu", cpuList, "ms_to_first_frame"));
    }
    console.log(`${label}: the menu's first frame, web ${f(median(start.web), 0)} ms from opening the page (goal <= 3000), ` +
      `desktop ${f(median(start.desktop), 0)} ms: ${f(median(start.web) / median(start.desktop))}x`);
    await chromium.close();
  }

  // Download: every file of the site, compressed as the host sends it.
  const files = readdirSync(siteDir).filter((name) => !name.endsWith(".map"));
  const sizes = Object.fromEntries(files.map((name) => {
    const body = readFileSync(join(siteDir, name));
    const sent = /\.(png|mp3)$/.test(name) ? body.length
      : brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 9 } }).length;
    return [name, sent];
  }));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0) / 1e6;
  console.log(`download ${f(total)} MB as sent (goal <= 12): ` +
    Object.entries(sizes).sort((a, b) => b[1] - a[1]).slice(0, 4).map(([k, v]) => `${k} ${f(v / 1e6)}`).join(", "));

  // Memory: level 1 played by touch again and again in one page.
  if (minutes > 0) {
    const chromium = await launch();
    const play = await openPage(chromium.browser);
    await play.goto(site.url);
    await waitFor(play, inScene("Menu"), { what: "the menu" });
    const memory = () => play.evaluate(() => ({
      wasm: window.Module._farm_heap_in_use() / 1e6,
      js: performance.memory ? performance.memory.usedJSHeapSize / 1e6 : NaN,
    }));
    const samples = [await memory()];
    let levels = 0;
    const end = Date.now() + minutes * 60000;
    await tapUntil(play, "BtnStart", inScene("Map"));
    while (Date.now() < end) {
      try {
        await tapUntil(play, "Level-01", inScene("GameLevel-01"));
        await playLevel(play, { timeout: Math.max(5000, end - Date.now()) });
        levels++;
        await waitFor(play, (d) => !!(findObject(d, "NextLevelBtn") || findObject(d, "MenuBtn")), { what: "the result panel" });
        await new Promise((ok) => setTimeout(ok, 1500));
        samples.push(await memory());
        const d = await dumpOf(play);
        await tapUntil(play, findObject(d, "NextLevelBtn") ? "NextLevelBtn" : "MenuBtn", (x) => x.scene.name !== "GameLevel-01");
        if ((await dumpOf(play)).scene.name === "Menu") await tapUntil(play, "BtnStart", inScene("Map"));
      } catch (e) {
        console.error(`memory run: ${e.message.split("\n")[0]}`);
        break;
      }
    }
    const first = samples[0], last = samples[samples.length - 1];
    const most = (key) => Math.max(...samples.map((s) => s[key]));
    console.log(`memory over ${minutes} min, ${levels} levels in one page: wasm heap in use ${f(first.wasm)} -> ${f(last.wasm)} MB ` +
      `(most ${f(most("wasm"))}), JS heap ${f(first.js)} -> ${f(last.js)} MB (most ${f(most("js"))})`);
    console.log(`  after each level (the menu first): wasm ${samples.map((s) => f(s.wasm)).join(", ")} MB; ` +
      `JS ${samples.map((s) => f(s.js, 1)).join(", ")} MB`);
    await chromium.close();
  }
} finally {
  await site.close();
}
