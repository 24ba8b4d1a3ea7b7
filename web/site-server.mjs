// A static server for the browser edition's site (build/web), as a static host serves it: the
// right content types, gzip where the browser takes it (the build's own .gz files first), a
// validator on every file so the browser's "is it still the same?" costs a 304 and no body, and no
// file outside the site. Used by `./scripts/web --serve`, the browser tests and the web bench.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Files worth compressing: text and WebAssembly (images are compressed already).
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.txt']);

// The file a request names inside `root`, or null when it names none (a path that climbs out,
// a broken escape, a NUL byte).
function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://site').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

function acceptsGzip(req) {
  return /\bgzip\b/.test(req.headers['accept-encoding'] || '');
}

// The file's version as the browser is told it: its size and modification time, and which of its
// two encodings is sent (each is a representation of its own, with a validator of its own).
function entityTag({ size, mtimeMs }, gzip) {
  return `"${size.toString(36)}-${Math.floor(mtimeMs).toString(36)}${gzip ? '-gz' : ''}"`;
}

// Whether the browser's copy, as its conditional headers describe it, is the one we would send:
// If-None-Match decides when it is there, If-Modified-Since (whole seconds) otherwise.
function stillFresh(req, etag, mtimeMs) {
  const match = req.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag || tag.trim() === '*');
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return Number.isFinite(since) && Math.floor(mtimeMs / 1000) * 1000 <= since;
}

// The body to send for `file`: the build's precompressed twin when there is one and it is not
// older than the file, otherwise the file compressed here once and kept.
async function gzipped(file, cache) {
  try {
    const [plain, packed] = await Promise.all([stat(file), stat(file + '.gz')]);
    if (packed.mtimeMs >= plain.mtimeMs) return readFile(file + '.gz');
  } catch {
    // no precompressed twin: compress it here
  }
  const { mtimeMs } = await stat(file);
  const kept = cache.get(file);
  if (kept && kept.mtimeMs === mtimeMs) return kept.body;
  const body = gzipSync(await readFile(file), { level: 9 });
  cache.set(file, { mtimeMs, body });
  return body;
}

// A server for the files of `root`. `onServed(name, bytes)` hears every file asked for, with the
// bytes of body sent (0 for a 304): the tests check what the page fetched. Listen on it as on any
// node:http server.
export function createSiteServer(root, { onServed = () => {} } = {}) {
  root = path.resolve(root);
  const cache = new Map();
  return createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, req.url);
    if (!file) {
      res.writeHead(400).end();
      return;
    }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const ext = path.extname(file);
      const compress = compressible.has(ext);
      const gzip = compress && acceptsGzip(req);
      const etag = entityTag(info, gzip);
      const headers = {
        // The page and its files change with every build: the browser asks again each time, and
        // is answered 304 when its copy is this build's.
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': new Date(info.mtimeMs).toUTCString(),
      };
      if (compress) headers.Vary = 'Accept-Encoding';
      if (stillFresh(req, etag, info.mtimeMs)) {
        onServed(path.relative(root, file), 0);
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Type'] = contentTypes[ext] || 'application/octet-stream';
      let body;
      if (gzip) {
        body = await gzipped(file, cache);
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = await readFile(file);
      }
      headers['Content-Length'] = body.length;
      onServed(path.relative(root, file), req.method === 'HEAD' ? 0 : body.length);
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
    }
  });
}
