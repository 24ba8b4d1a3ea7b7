// A static server for the browser edition's site (build/web), as a static host serves it: the
// right content types, gzip where the browser takes it (the build's own .gz files first), and no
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

// A server for the files of `root`. `onServed(name)` hears every file sent (the tests check what
// the page fetched). Listen on it as on any node:http server.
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
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const ext = path.extname(file);
      const headers = {
        'Content-Type': contentTypes[ext] || 'application/octet-stream',
        // The page and its files change with every build: the browser asks again each time.
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      let body;
      if (compressible.has(ext) && acceptsGzip(req)) {
        body = await gzipped(file, cache);
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = await readFile(file);
      }
      headers['Content-Length'] = body.length;
      onServed(path.relative(root, file));
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
    }
  });
}
