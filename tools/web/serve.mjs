// A static server for the web build's site on 127.0.0.1, with the types browsers insist on
// (application/wasm for the module), and pages of a test's own laid over the site's files.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve as resolvePath } from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
};

// `extra`: path -> text served in place of a file (a test's own page).
export async function serveSite(root, extra = {}, port = 0) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const relative = normalize(path === "/" ? "/index.html" : path);
    if (relative.includes("..")) { response.writeHead(403).end(); return; }
    try {
      const body = relative in extra ? Buffer.from(extra[relative]) : await readFile(join(root, relative));
      response.writeHead(200, { "Content-Type": kTypes[extname(relative)] || "application/octet-stream",
        "Content-Length": body.length, "Cache-Control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}` };
}

// `node serve.mjs SITE [PORT]`: the built site for playing (make web-serve), on this machine only.
if (process.argv[1] && resolvePath(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root, port = "8000"] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  const { url } = await serveSite(root, {}, Number(port));
  console.log(`The game is served at ${url}/ (Ctrl+C stops it)`);
}
