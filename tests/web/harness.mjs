// What every browser test shares: a local server for build-web/site, the
// system Chromium (both started once for a test file by useBrowser), pages in
// phone emulation (2340 x 1080 at three device pixels per
// CSS pixel, touch, a phone's user agent), the game's state dump, and taps at
// the screen points of objects in that dump.
import { spawnSync } from "node:child_process";
import { after, before } from "node:test";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";
import { createSiteServer } from "../../scripts/serve_site.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const siteDir = process.env.FARM_WEB_SITE || join(root, "build-web/site");

export const phone = {
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8 Pro) AppleWebKit/537.36 " +
    "(KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36",
  viewport: { width: 780, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
};
export const desktop = {
  userAgent: "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Safari/537.36",
  viewport: { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};

// Serves the site as a real host does (scripts/serve_site.mjs: validators,
// brotli or gzip). `block` names files to answer 404, `replace` files to
// answer with other bytes (a damaged download, a second build); the result's
// `served` lists every name asked for, `requests` each answer, and
// `stall(true)` leaves later requests unanswered (a link that never answers).
export async function serveSite(options = {}) {
  if (!existsSync(join(siteDir, "index.html"))) {
    throw new Error(`${siteDir}/index.html is missing: build the web version first (scripts/web.sh)`);
  }
  const server = createSiteServer(siteDir, options);
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const site = server.site;
  return {
    url,
    get served() { return site.requests.map((r) => r.name); },
    requests: site.requests,
    stall: (on) => { site.stall = on; },
    replace: (files) => Object.assign(site.replace, files),
    close: () => server.closeAll(),
  };
}

export function chromiumPath() {
  if (process.env.FARM_CHROMIUM) return process.env.FARM_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).stdout.trim();
    if (found) return found;
  }
  throw new Error("no Chromium on PATH: apt-get install chromium (or set FARM_CHROMIUM)");
}

// A fresh browser with a profile folder of its own (so nothing carries over
// between tests unless a test reuses `userDataDir`).
export async function launch({ userDataDir } = {}) {
  const dir = userDataDir || mkdtempSync(join(tmpdir(), "farm-chromium-"));
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--no-default-browser-check", `--user-data-dir=${dir}`,
    // A test tab must keep its frame rate while another tab is in front.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, protocolTimeout: 120000 });
  const close = async () => {
    await browser.close();
    if (!userDataDir) rmSync(dir, { recursive: true, force: true });
  };
  return { browser, userDataDir: dir, close };
}

// One Chromium (and, unless `site` is false, one served site) for a whole test
// file: started before its first test and closed after its last. The result's
// `chromium` and `site` are there once the tests run, and once `ready` has
// settled for a file's own before() hook (the runner may start a file's hooks
// side by side).
export function useBrowser({ site = true } = {}) {
  const shared = {};
  before(async () => {
    shared.ready = (async () => {
      if (site) shared.site = await serveSite();
      shared.chromium = await launch();
    })();
    await shared.ready;
  });
  after(async () => {
    await shared.chromium?.close();
    await shared.site?.close();
  });
  return shared;
}

// Waits on the wall clock, for what the page does in its own time.
export const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

// A page in phone emulation that keeps what the game and the page log.
export async function openPage(browser, { device = phone, beforeLoad } = {}) {
  const page = await browser.newPage();
  await page.emulate(device);
  const log = [];
  page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => log.push(`pageerror: ${e.message}`));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  page.farmLog = log;
  return page;
}

export function dumpOf(page) {
  return page.evaluate(() => window.Farmstead.dump()).then((text) => JSON.parse(text));
}

// Waits until the game is up, then until `check(dump)` holds; polls the dump
// (a frame-independent wait: the game runs at whatever rate the browser gives).
export async function waitFor(page, check, { timeout = 60000, what = "the game state" } = {}) {
  await page.waitForFunction(() => !!window.Farmstead, { timeout });
  await page.evaluate(() => window.Farmstead.ready.then(() => true));
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await dumpOf(page);
    if (check(last)) return last;
    await new Promise((ok) => setTimeout(ok, 100));
  }
  const seen = last ? `scene ${last.scene.name}, frame ${last.frame}` : "no dump";
  throw new Error(`timed out waiting for ${what} (${seen})\n${page.farmLog.slice(-20).join("\n")}`);
}

export const inScene = (name) => (d) => d.scene.name === name;

export function findObject(dump, name) {
  return dump.objects.find((o) => o.activeInHierarchy && (o.name === name || o.path === name));
}

export function component(object, type) {
  const c = object && object.components.find((x) => x.type === type);
  return c ? c.fields : null;
}

// World units -> design pixels (1280 x 720, y up): the main camera's view.
function worldToDesign(dump, [x, y]) {
  const camera = dump.objects.find((o) => o.tag === "MainCamera" && component(o, "Camera")) ||
    dump.objects.find((o) => component(o, "Camera"));
  const size = camera ? component(camera, "Camera").orthographicSize : 5;
  const eye = camera ? camera.position : [0, 0, -10];
  const ppu = 720 / (2 * size);
  return [(x - eye[0]) * ppu + 640, (y - eye[1]) * ppu + 360];
}

// Design pixels -> CSS pixels of the page: the design screen fitted whole
// into the page, as the game does.
export async function designToPage(page, design) {
  const { w, h } = await page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
  const scale = Math.min(w / 1280, h / 720);
  return [(w - 1280 * scale) / 2 + design[0] * scale, (h - 720 * scale) / 2 + (720 - design[1]) * scale];
}

export function worldToPage(page, dump, point) {
  return designToPage(page, worldToDesign(dump, point));
}

// A real touch (touchstart then touchend) at a world point.
export async function tapWorld(page, dump, point) {
  const [x, y] = await worldToPage(page, dump, point);
  await page.touchscreen.tap(x, y);
}

// The test interstitial covers the screen until its close button (top right
// of its 820 x 520 card, drawn over the scene, so not in the dump) is tapped.
export function advertShowing(dump) {
  const events = dump.log.map((l) => l.text).filter((t) => t.includes("onInterstitialEvent---"));
  return events.length > 0 && events[events.length - 1].includes("onAdShow");
}

export async function closeAdvert(page, dump) {
  if (!advertShowing(dump)) return false;
  const [x, y] = await designToPage(page, [640 + 410 - 48, 360 + 260 - 48]);
  await page.touchscreen.tap(x, y);
  return true;
}

// Taps a named object once it is shown, closing an advert over it first.
export async function tapObject(page, name, { timeout = 30000 } = {}) {
  let dump = await waitFor(page, (d) => !!findObject(d, name), { timeout, what: `object ${name}` });
  if (await closeAdvert(page, dump)) {
    dump = await waitFor(page, (d) => !advertShowing(d) && !!findObject(d, name), { timeout, what: `object ${name}` });
  }
  await tapWorld(page, dump, findObject(dump, name).position);
  return dump;
}

// Taps a named object until `check(dump)` holds: a menu may ignore taps
// while it comes in, and an advert may cover it just as the tap lands.
export async function tapUntil(page, name, check, { what = `the effect of tapping ${name}`, tries = 5 } = {}) {
  for (let i = 0; i < tries; i++) {
    await tapObject(page, name);
    try {
      return await waitFor(page, check, { timeout: 4000, what });
    } catch (e) {
      if (i === tries - 1) throw e;
    }
  }
}

// Where the screenshots of a run go (FARM_WEB_SHOTS), if anywhere.
export async function screenshot(page, name) {
  const dir = process.env.FARM_WEB_SHOTS;
  if (!dir) return;
  await page.screenshot({ path: join(dir, name + ".png") });
}

// Gzipped size of a file as the local server sends it.
export function gzippedSize(name) {
  return gzipSync(readFileSync(join(siteDir, name)), { level: 6 }).length;
}
