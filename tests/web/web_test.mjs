// The web build in headless Chromium, served from 127.0.0.1, against the native game:
//   play      the page loads, the title comes, keys start a new game, and the practice map's
//             picture is the native game's, pixel for pixel; sound reaches the audio graph
//   replay    the recorded playthrough's first stretch, replayed in a page on the virtual clock,
//             leaves the native game's state dump and picture
//   storage   a save and the settings survive a reload and a browser restart; a browser that
//             refuses storage gets the game's failure notice and play goes on
// Usage: node web_test.mjs SITE_DIR NATIVE_BINARY NATIVE_GAME_DIR PLAYTHROUGH_INPUT [TEST...]
import { spawnSync, execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browser } from "../../tools/web/browser.mjs";
import { serveSite } from "../../tools/web/serve.mjs";
import { decodePng, differingPixels } from "./png.mjs";

const [siteDir, nativeBinary, builtGameDir, playthroughInput, ...only] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "hoshinagi-web-test-"));
const kViewport = { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false };
const kPageLoadMs = 60000;
const kStorageRoot = "/persistent/hoshinagi";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// ---- The native game, for what the page must match ---------------------------------------------

function toCp932(text) {
  return execFileSync("iconv", ["-f", "UTF-8", "-t", "CP932"], { input: text.replace(/\r?\n/g, "\r\n") });
}

// A copy of the built game directory with no saves (the shipped settings kept), and a debug.ini
// when one is given.
function gameCopy(name, debugIni = null) {
  const dir = join(work, name);
  cpSync(builtGameDir, dir, { recursive: true });
  rmSync(join(dir, "save"), { recursive: true, force: true });
  mkdirSync(join(dir, "save"));
  cpSync(join(builtGameDir, "save", "config.ini"), join(dir, "save", "config.ini"));
  if (debugIni) writeFileSync(join(dir, "debug.ini"), toCp932(debugIni));
  return dir;
}

function runNative(dir, args) {
  const run = spawnSync(nativeBinary, ["--headless", "--fast", "--base", dir, ...args], { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`the native game failed: ${run.stderr}`);
}

// ---- Pages ----------------------------------------------------------------------------------

// A page that runs the game as the harness does, with files put in place before it starts (the
// input script, a debug.ini beside the data), the music fetched as the game's page does, and the
// end announced.
function harnessPage(args, files) {
  const writes = Object.entries(files).map(([path, bytes]) =>
    `  FS.mkdirTree(${JSON.stringify(path.slice(0, path.lastIndexOf("/")) || "/")});\n` +
    `  FS.writeFile(${JSON.stringify(path)}, Uint8Array.from(atob("${Buffer.from(bytes).toString("base64")}"), (c) => c.charCodeAt(0)));`).join("\n");
  return `<!doctype html><meta charset="utf-8"><canvas id="canvas" width="640" height="480"></canvas>
<script>
var Module = {
  canvas: document.getElementById("canvas"),
  arguments: ${JSON.stringify(args)},
  print: (t) => console.log(t), printErr: (t) => console.warn(t),
  preRun: [() => {
${writes}
  }],
  onGameEnded: () => { window.gameEnded = true; },
  // The music comes as on the game's own page, after the start.
  onRuntimeInitialized: () => {
    const script = document.createElement("script");
    script.src = "hoshinagi-music.js";
    document.body.appendChild(script);
  },
};
</script><script src="hoshinagi.js"></script>`;
}

// Records whether any sample the game hands the audio graph is not silence.
const kListenForSound = `
  window.heardSound = false;
  const channelData = AudioBuffer.prototype.getChannelData;
  const handed = [];
  AudioBuffer.prototype.getChannelData = function (channel) {
    const samples = channelData.call(this, channel);
    handed.push(samples);
    if (handed.length > 64) handed.shift();
    return samples;
  };
  setInterval(() => {
    for (const samples of handed) for (let i = 0; i < samples.length; i += 3) if (samples[i] !== 0) window.heardSound = true;
  }, 50);`;

// The page last opened, whose console and errors a failure shows.
let lastPage = null;

async function openPage(browser, url, beforeScripts = []) {
  const page = await browser.newPage();
  lastPage = page;
  await page.send("Emulation.setDeviceMetricsOverride", kViewport);
  for (const script of beforeScripts) await page.beforeEachDocument(script);
  await page.goto(url);
  return page;
}

const frameOf = (page) => page.evaluate("Module.hoshinagiFrame || 0");

async function waitForFrame(page, frame, ms = 30000) {
  await page.waitFor(`(Module.hoshinagiFrame || 0) >= ${frame}`, ms, `frame ${frame}`);
}

// The canvas as the page shows it (scale 1 in this viewport), as RGBA pixels.
async function canvasPicture(page) {
  const box = await page.evaluate(`(() => { const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height }; })()`);
  const shot = await page.send("Page.captureScreenshot", { format: "png", clip: { ...box, scale: 1 } });
  return decodePng(Buffer.from(shot.data, "base64"));
}

// The harness ends the program when its frames are done, which the runtime says by throwing
// ExitStatus; anything else thrown is a fault.
function noErrors(page) {
  const errors = page.errors.filter((e) => !/^ExitStatus\b/.test(e));
  check(errors.length === 0, `errors in the page: ${errors.join("; ")}`);
}

// ---- The tests ------------------------------------------------------------------------------

// The same keys as the native title test: slot 1, a new game, the opening, the practice map.
const kNewGameKeyFrames = [150, 200, 300];
const kFieldStill = 450;
const kNativeFrames = 64;   // as many pictures as the harness takes in one run

async function play(browser, url) {
  const dir = gameCopy("play");
  const input = "1 -\n" + kNewGameKeyFrames.map((f) => `${f} Z\n${f + 1} -\n`).join("");
  writeFileSync(join(work, "play.txt"), input);
  const frames = Array.from({ length: kNativeFrames }, (_, i) => kFieldStill + i);
  runNative(dir, ["--input", join(work, "play.txt"), "--frames", String(frames.at(-1)),
    ...frames.flatMap((f) => ["--screenshot", `${f}:${join(work, `native-${f}.png`)}`])]);
  const natives = frames.map((f) => decodePng(readFileSync(join(work, `native-${f}.png`))));

  const started = Date.now();
  const page = await openPage(browser, url + "/", [kListenForSound]);
  await page.waitFor("document.getElementById('loading').classList.contains('hidden')", kPageLoadMs, "the data");
  const loadedMs = Date.now() - started;
  for (const f of kNewGameKeyFrames) {
    await waitForFrame(page, f);
    await page.press("z", "KeyZ", 90);
  }
  await waitForFrame(page, kFieldStill + 8);
  const shown = await canvasPicture(page);
  const closest = Math.min(...natives.map((n) => differingPixels(shown, n)));
  writeFileSync(join(work, "browser-field.json"), JSON.stringify({ closest }));
  check(closest === 0, `the practice map differs from the native game's in ${closest} pixels at best`);
  check(await page.evaluate("window.heardSound"), "no sound reached the audio graph");
  noErrors(page);
  return `title to the practice map in the page; its picture is the native game's; sound plays; loaded in ${loadedMs} ms`;
}

// The playthrough's first stretch (the practice dungeon) on the virtual clock, in a page.
// HOSHINAGI_WEB_REPLAY_FRAMES replays further, offline (the whole game is some 130 000 frames).
const kReplayFrames = Number(process.env.HOSHINAGI_WEB_REPLAY_FRAMES || 3000);

async function replay(browser, url, pages) {
  const dir = gameCopy("replay");
  const script = readFileSync(playthroughInput, "utf8");
  const seed = /^# seed (\d+)/m.exec(script)[1];
  const args = ["--headless", "--fast", "--seed", seed, "--input", "/input.txt", "--frames", String(kReplayFrames),
    "--dump", "/dump.json", "--screenshot", `${kReplayFrames}:/shot.png`];
  runNative(dir, ["--seed", seed, "--input", playthroughInput, "--frames", String(kReplayFrames),
    "--dump", join(work, "replay-native.json"), "--screenshot", `${kReplayFrames}:${join(work, "replay-native.png")}`]);
  const files = { "/input.txt": Buffer.from(script) };
  pages["/replay.html"] = harnessPage(args, files);
  const page = await openPage(browser, url + "/replay.html");
  await page.waitFor("window.gameEnded", 180000 + kReplayFrames * 5, "the replay's end");
  const dump = await page.evaluate("Module.FS.readFile('/dump.json', { encoding: 'utf8' })");
  const shot = Buffer.from(await page.evaluate("Array.from(Module.FS.readFile('/shot.png'))"));
  writeFileSync(join(work, "replay-web.json"), dump);
  const native = readFileSync(join(work, "replay-native.json"), "utf8");
  check(dump === native, `the state dumps differ (see ${work}/replay-*.json)`);
  const pixels = differingPixels(decodePng(shot), decodePng(readFileSync(join(work, "replay-native.png"))));
  check(pixels === 0, `the pictures of frame ${kReplayFrames} differ in ${pixels} pixels`);
  noErrors(page);
  return `${kReplayFrames} recorded frames leave the native game's dump and picture`;
}

// A save made at home from a debug start (whose slot the game numbers -1), and the settings
// changed in the configuration window: both must outlast a reload and a browser restart.
const kHomeDebugIni = "[DebugUse]\ndebug.iniを使用するか=1\n[MapData]\nマップファイル=Home_01\nX座標=9\nY座標=11\n" +
  "[PlayerData]\nライフポイント=128\nマジックポイント=128\nノーマルショットLV=1\n所持鍵数=5\n";
// Up at the home's door; セーブする; Down to はい and decide; the notice closes; cancel leaves.
const kSaveAtHomeKeys = "1 -\n100 Up\n101 -\n155 Z\n156 -\n172 Down\n173 -\n185 Z\n186 -\n235 Z\n236 -\n265 X\n266 -\n";
const kSaveAtHomeFrames = 300;
const kSaveFile = `${kStorageRoot}/SaveData0-1.sav`;
const kConfigFile = `${kStorageRoot}/config.ini`;
// From the title: up twice to 設定, the volume raised three steps (80 to 95), up twice round to
// 設定保存, which writes the file. A real key is held for a few frames, and the menus take no key
// while their cursor glides, so the presses are further apart than a script's.
const kSettingsKeys = [[150, "ArrowUp"], [175, "ArrowUp"], [200, "z"], [240, "ArrowDown"], [255, "z"], [270, "z"],
  [285, "z"], [300, "ArrowUp"], [320, "ArrowUp"], [340, "z"]];
const kSettingsWritten = 400;
const kKeyCodes = { z: ["KeyZ", 90], ArrowUp: ["ArrowUp", 38], ArrowDown: ["ArrowDown", 40] };

const fileIn = (page, path) => page.evaluate(
  `Module.FS.analyzePath(${JSON.stringify(path)}).exists ? Array.from(Module.FS.readFile(${JSON.stringify(path)})) : null`);

function homeSavePage(pages) {
  const args = ["--headless", "--fast", "--seed", "1", "--input", "/input.txt", "--frames", String(kSaveAtHomeFrames)];
  pages["/home.html"] = harnessPage(args, { "/input.txt": Buffer.from(kSaveAtHomeKeys), "/share/hoshinagi/debug.ini": toCp932(kHomeDebugIni) });
}

async function storage(browser, url, pages) {
  const dir = gameCopy("storage", kHomeDebugIni);
  writeFileSync(join(work, "home.txt"), kSaveAtHomeKeys);
  runNative(dir, ["--seed", "1", "--input", join(work, "home.txt"), "--frames", String(kSaveAtHomeFrames)]);
  const nativeSave = [...readFileSync(join(dir, "save", "SaveData0-1.sav"))];
  const raisedVolume = toCp932("BGMボリューム=95\n").subarray(0, -2).toString("latin1");
  const holdsRaisedVolume = (bytes) => bytes !== null && Buffer.from(bytes).toString("latin1").includes(raisedVolume);

  homeSavePage(pages);
  const saving = await openPage(browser, url + "/home.html");
  await saving.waitFor("window.gameEnded", 60000, "the save at home");
  check(JSON.stringify(await fileIn(saving, kSaveFile)) === JSON.stringify(nativeSave), "the save is not the native game's");
  noErrors(saving);

  const setting = await openPage(browser, url + "/");
  await setting.waitFor("document.getElementById('loading').classList.contains('hidden')", kPageLoadMs, "the data");
  for (const [frame, key] of kSettingsKeys) {
    await waitForFrame(setting, frame);
    await setting.press(key, ...kKeyCodes[key], 60);
  }
  await waitForFrame(setting, kSettingsWritten);
  check(holdsRaisedVolume(await fileIn(setting, kConfigFile)), "the settings were not written");

  // Reloaded, and then in a browser started again on the same profile.
  await setting.goto(url + "/");
  await setting.waitFor("document.getElementById('loading').classList.contains('hidden')", kPageLoadMs, "the data");
  check(JSON.stringify(await fileIn(setting, kSaveFile)) === JSON.stringify(nativeSave), "the save did not outlast a reload");
  check(holdsRaisedVolume(await fileIn(setting, kConfigFile)), "the settings did not outlast a reload");
  noErrors(setting);
  return "a save and the settings are written to the page's storage";
}

async function restart(profile, url) {
  const browser = await Browser.launch(profile);
  try {
    const page = await openPage(browser, url + "/");
    await page.waitFor("document.getElementById('loading').classList.contains('hidden')", kPageLoadMs, "the data");
    return { save: await fileIn(page, kSaveFile), config: await fileIn(page, kConfigFile) };
  } finally {
    await browser.close();
  }
}

// A browser that will not keep anything (no IndexedDB, as in some private modes): the save fails
// with the game's own notice, and the game plays on to its last frame.
async function refused(browser, url, pages) {
  homeSavePage(pages);
  const page = await openPage(browser, url + "/home.html", [`Object.defineProperty(window, "indexedDB", { value: undefined });`]);
  await page.waitFor("window.gameEnded", 60000, "the game's end");
  const said = page.console.map((m) => m.text).join("\n");
  check(/save slot -1 could not be written/.test(said), `the failed save was not reported: ${said}`);
  check(await page.evaluate("Module.hoshinagiFrame") >= kSaveAtHomeFrames, "the game did not play on");
  noErrors(page);
  return "without storage the save fails with the game's notice and play goes on";
}

const tests = { play, replay, storage, refused };

// ---- Running them ---------------------------------------------------------------------------

const pages = {};
const { server, url } = await serveSite(siteDir, pages);
let failed = 0;
const profile = join(work, "profile");
for (const [name, test] of Object.entries(tests)) {
  if (only.length && !only.includes(name)) continue;
  const browser = await Browser.launch(name === "storage" ? profile : null);
  lastPage = null;
  try {
    let said = await test(browser, url, pages);
    if (name === "storage") {
      await browser.close();
      const again = await restart(profile, url);
      check(again.save !== null && again.config !== null, "the save or the settings did not outlast a browser restart");
      said += ", and outlast a reload and a browser restart";
    }
    console.log(`ok ${name}: ${said}`);
  } catch (error) {
    ++failed;
    console.log(`not ok ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    if (lastPage) {
      for (const line of lastPage.console.slice(-20)) console.log(`  console: ${line.text}`);
      for (const thrown of lastPage.errors) console.log(`  thrown: ${thrown}`);
    }
  } finally {
    await browser.close();
  }
}
server.close();
if (!failed) rmSync(work, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
