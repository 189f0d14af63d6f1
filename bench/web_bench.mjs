// The benchmarks as a browser runs them: each WebAssembly benchmark of a bench site in a page of
// headless Chromium (its printed figures passed on, its exit status kept), and the time from the
// game's page being asked for to the title's first frame, served from 127.0.0.1.
// Usage: node web_bench.mjs [--tiny] BENCH_SITE_DIR [GAME_SITE_DIR]
// Exit status 1 when a benchmark failed or missed its target, or the title came late.
import { Browser } from "../tools/web/browser.mjs";
import { serveSite } from "../tools/web/serve.mjs";

const args = process.argv.slice(2);
const tiny = args[0] === "--tiny";
const [benchSite, gameSite] = tiny ? args.slice(1) : args;
const kBenches = ["compositor_bench", "combat_bench"];
const kBenchTimeoutMs = 600000;
const kTitleTargetMs = 2000;
const kLoadRuns = 3;   // the fastest counts: the first also warms the server's file cache

function benchPage(name) {
  return `<!doctype html><meta charset="utf-8"><canvas id="canvas" width="640" height="480"></canvas>
<script>
var Module = {
  canvas: document.getElementById("canvas"),
  arguments: ${JSON.stringify(tiny ? ["--tiny"] : [])},
  print: (t) => console.log(t), printErr: (t) => console.warn(t),
  onExit: (status) => { window.benchStatus = status; },
  quit: (status) => { window.benchStatus = status; },
};
</script><script src="${name}.js"></script>`;
}

async function runBench(browser, url, name) {
  const page = await browser.newPage();
  await page.goto(`${url}/${name}.html`);
  await page.waitFor("window.benchStatus !== undefined", kBenchTimeoutMs, `${name} to end`);
  for (const line of page.console) console.log(`  ${line.text}`);
  const status = await page.evaluate("window.benchStatus");
  const errors = page.errors.filter((e) => !/^ExitStatus\b/.test(e));
  if (errors.length) console.log(`  errors: ${errors.join("; ")}`);
  return status === 0 && errors.length === 0;
}

// From the navigation's start (the page's performance clock) to the first frame the game presents.
async function titleMillis(browser, url) {
  let best = Infinity;
  for (let run = 0; run < kLoadRuns; ++run) {
    const page = await browser.newPage();
    await page.beforeEachDocument(`
      addEventListener("DOMContentLoaded", () => {
        const watch = () => {
          if ((Module.hoshinagiFrame || 0) >= 1) window.titleAt = performance.now();
          else requestAnimationFrame(watch);
        };
        requestAnimationFrame(watch);
      });`);
    await page.goto(`${url}/`);
    await page.waitFor("window.titleAt !== undefined", 60000, "the title");
    best = Math.min(best, await page.evaluate("window.titleAt"));
    await page.send("Page.navigate", { url: "about:blank" });
  }
  return best;
}

let ok = true;
const pages = Object.fromEntries(kBenches.map((b) => [`/${b}.html`, benchPage(b)]));
const served = await serveSite(benchSite, pages);
const browser = await Browser.launch();
try {
  for (const name of kBenches) {
    console.log(`${name} (WebAssembly, ${benchSite}):`);
    if (!(await runBench(browser, served.url, name))) { ok = false; console.log(`  ${name}: failed or missed its target`); }
  }
  if (gameSite) {
    const game = await serveSite(gameSite);
    const ms = await titleMillis(browser, game.url);
    const met = tiny || ms <= kTitleTargetMs;
    console.log(`web-load title-ms=${ms.toFixed(0)} (target ${kTitleTargetMs}): ${tiny ? "not judged (--tiny)" : met ? "ok" : "OVER"}`);
    ok &&= met;
    game.server.close();
  }
} finally {
  await browser.close();
  served.server.close();
}
process.exit(ok ? 0 : 1);
