// Plays a farm level to its end by touch, reading only the state dump, the
// way the desktop bot plays: taps the start button, every good lying on the
// field, an empty well once its refill is offered, and plants grass beside
// the hungriest animal while there is less than one patch for every two
// animals that will eat soon.
import { closeAdvert, component, findObject, tapWorld, dumpOf } from "./harness.mjs";

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));
const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));
// Whether `p` lies within `margin` of a good's box collider (the good is a
// root object, so its box is its own size about its position and centre).
function insideHitArea(good, p, margin) {
  const box = component(good, "BoxCollider");
  if (!box) return false;
  const cx = good.position[0] + box.center[0], cy = good.position[1] + box.center[1];
  const hx = (box.size[0] * Math.abs(good.localScale[0])) / 2 + margin;
  const hy = (box.size[1] * Math.abs(good.localScale[1])) / 2 + margin;
  return Math.abs(p[0] - cx) < hx && Math.abs(p[1] - cy) < hy;
}

// Resolves with the final dump once the level is won or lost (or once
// `until(dump)` holds), or throws after `timeout` milliseconds of play.
// `onHalfway` runs once, mid-level.
export async function playLevel(page, { timeout = 300000, onHalfway, until } = {}) {
  const end = Date.now() + timeout;
  let nextPlant = 0;
  let taps = 0;
  const tappedGoods = new Map();  // product id -> when it was tapped
  const fullBar = new Map();      // animal -> the widest its hunger bar was seen
  const tap = async (dump, point) => {
    await tapWorld(page, dump, point);
    taps++;
  };
  while (Date.now() < end) {
    const dump = await dumpOf(page);
    const statics = dump.statics;
    if (statics["GameController.gameIsFinished"] || (until && until(dump))) return { dump, taps };
    if (onHalfway && taps >= 20) {
      await onHalfway();
      onHalfway = null;
    }
    if (await closeAdvert(page, dump)) {
      await pause(300);
      continue;
    }
    const start = findObject(dump, "StartBtn");
    if (start) {
      await tap(dump, start.position);
      await pause(300);
      continue;
    }
    const now = Date.now();
    const goods = dump.objects.filter((o) => o.tag === "Product" && o.activeInHierarchy);
    const good = goods.find((o) => {
      const p = component(o, "ProductController");
      return p && p.canTap && !p.isCollected && !(now - (tappedGoods.get(o.id) || 0) < 800);
    });
    if (good) {
      tappedGoods.set(good.id, now);
      // The good's picture (and its collider) lies beside where it was laid.
      const picture = findObject(dump, `${good.path}/Picture`);
      await tap(dump, (picture || good).position);
      await pause(50);
      continue;
    }
    const wellObject = dump.objects.find((o) => o.tag === "Well" && component(o, "WellController"));
    const well = wellObject && component(wellObject, "WellController");
    if (well && well.currentCapacity === 0) {
      if (well.canRecharge && !well.isRecharging) await tap(dump, wellObject.position);
      await pause(250);
      continue;
    }
    if (well && !well.isRecharging && now >= nextPlant) {
      const controller = component(dump.objects.find((o) => o.tag === "GameController"), "GameController");
      const needy = [];
      for (const o of dump.objects) {
        const pet = o.activeInHierarchy && component(o, "PetManager");
        if (!pet || pet.eatState || pet.deathState) continue;
        const fill = findObject(dump, `${o.path}/HungerBar/Fill`);
        const width = fill ? fill.localScale[0] : 0;
        fullBar.set(o.id, Math.max(fullBar.get(o.id) || 0, width));
        const fullness = fullBar.get(o.id) > 0 ? width / fullBar.get(o.id) : 0;
        if (pet.hungerState || fullness <= 0.85) needy.push({ at: o.position, fullness });
      }
      const patches = dump.objects.filter((o) => o.tag === "Food" && o.activeInHierarchy).length;
      if (needy.length && patches < Math.ceil(needy.length / 2)) {
        needy.sort((a, b) => a.fullness - b.fullness);
        const at = needy[0].at;
        const towardMiddle = at[0] > 0 ? -1 : 1;
        for (const [dx, dy] of [[0, -0.45], [0.6, -0.45], [-0.6, -0.45], [0, 0.5], [0.8, 0.15], [-0.8, 0.15]]) {
          const p = [clamp(at[0] + dx * towardMiddle, controller.plantLimitLeft, controller.plantLimitRight),
            clamp(at[1] + dy, controller.plantLimitDown, controller.plantLimitUp)];
          // A press inside a good's hit area takes the good: plant outside them all.
          if (goods.some((g) => insideHitArea(g, p, 0.05))) continue;
          await tap(dump, p);
          nextPlant = now + 1000;
          break;
        }
      }
    }
    await pause(100);
  }
  throw new Error(`the level did not end within ${timeout / 1000} s of play (${taps} taps)`);
}
