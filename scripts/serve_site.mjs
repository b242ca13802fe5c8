// Serves the browser build as a real host does: every answer carries an
// ETag and a Last-Modified date and is compressed as the browser accepts it
// (brotli, else gzip), and a browser that asks again with what it holds gets
// 304 Not Modified. scripts/web.sh --serve runs it; the browser tests and the
// benchmark serve the site through createSiteServer.
//   node scripts/serve_site.mjs SITE_DIR [PORT] [HOST]
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { existsSync, readFileSync, statSync } from "node:fs";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants as zlib, gzipSync } from "node:zlib";

export const contentTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".css": "text/css", ".wasm": "application/wasm", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png",
  ".data": "application/octet-stream", ".mp3": "audio/mpeg",
};

// Pictures and sounds are compressed already: a second pass only costs time.
const precompressed = new Set([".png", ".mp3"]);

// The encodings a request accepts, best first, among those this server makes.
function chooseEncoding(header, ext) {
  if (precompressed.has(ext)) return null;
  const accepted = new Set(String(header || "").split(",").map((s) => s.trim().split(";")[0]));
  if (accepted.has("br")) return "br";
  if (accepted.has("gzip")) return "gzip";
  return null;
}

function encode(body, encoding) {
  if (encoding === "br") {
    return brotliCompressSync(body, {
      params: { [zlib.BROTLI_PARAM_QUALITY]: 9, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length },
    });
  }
  return gzipSync(body, { level: 9 });
}

// A server for the folder `dir`. Options for tests:
//   block: names answered 404; replace: {name: bytes} answered instead of
//   the file (a damaged download, or a second build's files);
//   cacheControl: the Cache-Control header sent (default "no-cache": keep,
//   but ask again each time, which the validators make cheap).
// The returned server's `requests` lists {name, status, bytes} as answered;
// `stall = true` leaves every later request unanswered (a link that
// connects but never answers), `stall = false` answers again.
export function createSiteServer(dir, { block = [], replace = {}, cacheControl = "no-cache" } = {}) {
  const root = resolve(dir);
  // Compressed bodies, by file, validator and encoding: a build is compressed once.
  const encoded = new Map();
  const stalled = [];
  const state = { requests: [], stall: false, replace: { ...replace } };

  function fileFor(name) {
    const file = normalize(join(root, name));
    if (!file.startsWith(root + "/") || block.includes(name) || !existsSync(file)) return null;
    const info = statSync(file);
    return info.isFile() ? { file, info } : null;
  }

  function answer(req, res) {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch (e) {
      path = "/";
    }
    if (path.endsWith("/")) path += "index.html";
    const name = path.replace(/^\/+/, "");
    const found = fileFor(name);
    const log = (status, bytes = 0) => state.requests.push({ name, status, bytes });
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" });
      res.end();
      log(405);
      return;
    }
    if (!found) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
      log(404);
      return;
    }
    const replaced = name in state.replace;
    const body = replaced ? Buffer.from(state.replace[name]) : readFileSync(found.file);
    const hash = createHash("sha1").update(body).digest("base64url").slice(0, 20);
    const modified = replaced ? new Date() : found.info.mtime;
    const ext = extname(found.file);
    const encoding = chooseEncoding(req.headers["accept-encoding"], ext);
    const etag = `"${hash}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": contentTypes[ext] || "application/octet-stream",
      "Cache-Control": cacheControl,
      ETag: etag,
      "Last-Modified": modified.toUTCString(),
      Vary: "Accept-Encoding",
    };
    const held = req.headers["if-none-match"];
    const since = Date.parse(req.headers["if-modified-since"] || "");
    const unchanged = held
      ? held.split(",").map((s) => s.trim().replace(/^W\//, "")).includes(etag)
      : !Number.isNaN(since) && Math.floor(modified.getTime() / 1000) <= Math.floor(since / 1000);
    if (unchanged) {
      res.writeHead(304, headers);
      res.end();
      log(304);
      return;
    }
    let out = body;
    if (encoding) {
      const key = `${name}\n${etag}`;
      if (!encoded.has(key)) encoded.set(key, encode(body, encoding));
      out = encoded.get(key);
      headers["Content-Encoding"] = encoding;
    }
    headers["Content-Length"] = out.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : out);
    log(200, out.length);
  }

  const server = createServer((req, res) => {
    if (state.stall) {
      stalled.push(res);
      return;
    }
    answer(req, res);
  });
  server.site = state;
  server.closeAll = () => new Promise((ok) => {
    server.close(ok);
    for (const res of stalled) res.destroy();
    server.closeAllConnections();
  });
  return server;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir = "build-web/site", port = "8080", host = "127.0.0.1"] = process.argv.slice(2);
  if (!existsSync(join(dir, "index.html"))) {
    console.error(`serve_site: ${dir}/index.html is missing: build the web version first (scripts/web.sh)`);
    process.exit(1);
  }
  createSiteServer(dir).listen(Number(port), host, () => {
    console.log(`serving ${dir} at http://${host}:${port}/ (Ctrl+C stops)`);
  });
}
