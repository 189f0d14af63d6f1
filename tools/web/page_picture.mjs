// The README's picture of the game in a browser: the built site in headless Chromium, a new game
// started from the title as a player would, and the whole page taken once the first map is up.
// Usage: node page_picture.mjs SITE_DIR OUTPUT.png
import { writeFileSync } from "node:fs";
import { Browser } from "./browser.mjs";
import { serveSite } from "./serve.mjs";

const [siteDir, output] = process.argv.slice(2);
if (!siteDir || !output) {
  console.error("usage: node page_picture.mjs SITE_DIR OUTPUT.png");
  process.exit(2);
}
// Slot 1, a new game, past the opening: the frames the web tests press Z at.
const kKeyFrames = [150, 200, 300];
const kShotFrame = 520;
const kViewport = { width: 900, height: 620, deviceScaleFactor: 1, mobile: false };

const { server, url } = await serveSite(siteDir);
const browser = await Browser.launch();
try {
  const page = await browser.newPage();
  await page.send("Emulation.setDeviceMetricsOverride", kViewport);
  await page.goto(`${url}/`);
  const reach = (frame) => page.waitFor(`(Module.hoshinagiFrame || 0) >= ${frame}`, 60000, `frame ${frame}`);
  for (const frame of kKeyFrames) {
    await reach(frame);
    await page.press("z", "KeyZ", 90);
  }
  await reach(kShotFrame);
  const shot = await page.send("Page.captureScreenshot", { format: "png" });
  writeFileSync(output, Buffer.from(shot.data, "base64"));
} finally {
  await browser.close();
  server.close();
}
