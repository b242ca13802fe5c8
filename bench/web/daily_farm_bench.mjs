// How long the page takes to make and prove the day's level: from the tap on
// the menu's "Daily farm" button to the day's level open, on a phone page, a
// few times (each on a fresh page and profile). The budget is 5 seconds;
// `ofBudget` is the slowest try's share of it. The desktop's figure is
// build/bench/farm_bench BM_DailyFarmMadeAndProved.
// Usage: node bench/web/daily_farm_bench.mjs [--tries N]  (after scripts/web.sh)
import { findObject, inScene, launch, openPage, serveSite, tapUntil, waitFor } from "../../tests/web/harness.mjs";

const i = process.argv.indexOf("--tries");
const tries = i > 0 ? Number(process.argv[i + 1]) : 3;
const budget = 5;

const site = await serveSite();
const chromium = await launch();
const seconds = [];
try {
  for (let t = 0; t < tries; t++) {
    const page = await openPage(chromium.browser);
    await page.goto(site.url);
    await waitFor(page, inScene("Menu"), { what: "the menu" });
    const start = Date.now();
    await tapUntil(page, "BtnDaily", (d) => !!findObject(d, "DailyPanel") || d.scene.name === "DailyFarm",
      { what: "the daily farm's panel" });
    await waitFor(page, inScene("DailyFarm"), { timeout: 120000, what: "the day's level" });
    seconds.push((Date.now() - start) / 1000);
    await page.close();
  }
} finally {
  await chromium.close();
  await site.close();
}
const slowest = Math.max(...seconds);
console.log(JSON.stringify({
  tries: seconds.map((s) => Number(s.toFixed(2))),
  slowestSeconds: Number(slowest.toFixed(2)),
  ofBudget: Number((slowest / budget).toFixed(3)),
}));
