// The site's server as a player's browser and a player's shell meet it: compressed files with
// their right types, a 304 for a copy the browser has, nothing outside the site, and one clear
// line for a bad or busy port.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, mkdirSync, writeFileSync, utimesSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { gunzipSync } from 'node:zlib';
import path from 'node:path';
import { createSiteServer } from '../../web/site-server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const serveScript = path.resolve(here, '../../web/serve.mjs');
const webScript = path.resolve(here, '../../scripts/web');

// A small site: a page, a script with a stale .gz twin, a .wasm with a fresh one, and a secret
// beside the site that must never be served.
function makeSite() {
  const top = mkdtempSync(path.join(tmpdir(), 'oq-site-'));
  const site = path.join(top, 'site');
  mkdirSync(site);
  writeFileSync(path.join(top, 'secret.txt'), 'not for the page');
  writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>x</title>'.repeat(50));
  writeFileSync(path.join(site, 'game.wasm'), Buffer.alloc(4000, 7));
  writeFileSync(path.join(site, 'game.wasm.gz'), Buffer.from('precompressed'));
  writeFileSync(path.join(site, 'page.js.gz'), Buffer.from('stale'));
  const old = new Date(Date.now() - 60_000);
  utimesSync(path.join(site, 'page.js.gz'), old, old);
  writeFileSync(path.join(site, 'page.js'), 'console.log(1);\n'.repeat(100));
  return { top, site };
}

function get(port, url, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: url, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('serves the site compressed, its own .gz twins first, and nothing outside it', async () => {
  const { top, site } = makeSite();
  const server = createSiteServer(site);
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const { port } = server.address();
  try {
    const gzip = { 'Accept-Encoding': 'gzip, deflate, br' };
    const page = await get(port, '/', gzip);
    assert.equal(page.status, 200);
    assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
    assert.equal(page.headers['content-encoding'], 'gzip');
    assert.match(gunzipSync(page.body).toString(), /^<!doctype html>/);

    const wasm = await get(port, '/game.wasm', gzip);
    assert.equal(wasm.headers['content-type'], 'application/wasm');
    assert.equal(wasm.body.toString(), 'precompressed', 'a fresh .gz twin is sent as it is');

    const script = await get(port, '/page.js', gzip);
    assert.match(gunzipSync(script.body).toString(), /console\.log/, 'a stale .gz twin is not sent');

    const plain = await get(port, '/page.js');
    assert.equal(plain.headers['content-encoding'], undefined, 'a browser without gzip gets plain bytes');
    assert.match(plain.body.toString(), /^console\.log/);

    for (const url of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%00', '/%E0%A4%A']) {
      const res = await get(port, url);
      assert.ok(res.status === 400 || res.status === 404, `${url} gave ${res.status}`);
      assert.doesNotMatch(res.body.toString(), /not for the page/);
    }
    assert.equal((await get(port, '/missing.js')).status, 404);
  } finally {
    server.close();
    rmSync(top, { recursive: true, force: true });
  }
});

test('gives every file a validator and answers a copy that is still the same with 304', async () => {
  const { top, site } = makeSite();
  writeFileSync(path.join(site, 'icon.png'), Buffer.alloc(3000, 1));
  const server = createSiteServer(site);
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const { port } = server.address();
  try {
    const gzip = { 'Accept-Encoding': 'gzip' };
    const packed = await get(port, '/page.js', gzip);
    const plain = await get(port, '/page.js');
    assert.ok(packed.headers.etag && packed.headers['last-modified']);
    assert.notEqual(packed.headers.etag, plain.headers.etag, 'each encoding has a tag of its own');
    const cases = [
      { what: 'its own tag', headers: { ...gzip, 'If-None-Match': packed.headers.etag }, status: 304 },
      { what: 'a weak form of it, among others', headers: { ...gzip, 'If-None-Match': `"x", W/${packed.headers.etag}` }, status: 304 },
      { what: 'the other encoding\'s tag', headers: { ...gzip, 'If-None-Match': plain.headers.etag }, status: 200 },
      { what: 'the time it was changed', headers: { 'If-Modified-Since': plain.headers['last-modified'] }, status: 304 },
      { what: 'a time before it', headers: { 'If-Modified-Since': new Date(0).toUTCString() }, status: 200 },
      { what: 'a tag that no longer matches, and a time that would', headers: { 'If-None-Match': '"old"', 'If-Modified-Since': plain.headers['last-modified'] }, status: 200 },
    ];
    for (const { what, headers, status } of cases) {
      const res = await get(port, '/page.js', headers);
      assert.equal(res.status, status, what);
      if (status === 304) assert.equal(res.body.length, 0, what);
    }
    // A PNG is compressed already: sent as it is, whatever the browser accepts.
    const icon = await get(port, '/icon.png', gzip);
    assert.equal(icon.headers['content-encoding'], undefined);
    assert.equal(icon.body.length, 3000);
  } finally {
    server.close();
    rmSync(top, { recursive: true, force: true });
  }
});

test('a busy port and a bad port are each said in one line', async () => {
  const { top, site } = makeSite();
  const blocker = createSiteServer(site);
  await new Promise((r) => blocker.listen(0, '127.0.0.1', r));
  const { port } = blocker.address();
  try {
    const cases = [
      { args: ['--port', String(port)], line: `web: port ${port} is busy (another server uses it); choose another with --port N` },
      { args: ['--port', 'http'], line: 'web: the port must be a number from 1 to 65535, not "http"' },
      { args: ['--bogus'], line: 'usage: ./scripts/web --serve [--port N] [--host ADDR]' },
    ];
    for (const { args, line } of cases) {
      const run = spawnSync('node', [serveScript, site, ...args], { encoding: 'utf8', timeout: 10_000 });
      assert.notEqual(run.status, 0, `${args} must fail`);
      assert.equal(run.stderr, line + '\n', `${args}`);
    }
  } finally {
    blocker.close();
    rmSync(top, { recursive: true, force: true });
  }
});

test('./scripts/web says a bad port, a busy one and --help before it builds anything', async () => {
  const { top, site } = makeSite();
  const blocker = createSiteServer(site);
  await new Promise((r) => blocker.listen(0, '127.0.0.1', r));
  const { port } = blocker.address();
  // A cmake that only notes it was run: the build must not have started when the line comes.
  const bin = path.join(top, 'bin');
  mkdirSync(bin);
  const built = path.join(top, 'built');
  writeFileSync(path.join(bin, 'cmake'), `#!/bin/sh\ntouch '${built}'\nexit 1\n`);
  chmodSync(path.join(bin, 'cmake'), 0o755);
  const env = { ...process.env, PATH: `${bin}:${process.env.PATH}` };
  try {
    const cases = [
      { args: ['--serve', '--port', 'abc'], status: 1, stderr: /^web: the port must be a number from 1 to 65535, not "abc"\n$/ },
      { args: ['--serve', '--port', String(port)], status: 1, stderr: new RegExp(`^web: port ${port} is busy`) },
      { args: ['--port', '9000'], status: 2, stderr: /^usage: / },
      { args: ['--help'], status: 0, stdout: /^  --serve (.|\n)*^  --port N (.|\n)*^  --host ADDR /m },
    ];
    for (const c of cases) {
      const run = spawnSync(webScript, c.args, { encoding: 'utf8', env, timeout: 20_000 });
      assert.equal(run.status, c.status, `${c.args}: ${run.stderr}`);
      if (c.stderr) assert.match(run.stderr, c.stderr, `${c.args}`);
      if (c.stdout) assert.match(run.stdout, c.stdout, `${c.args}`);
      assert.ok(!existsSync(built), `${c.args}: the build ran first`);
    }
  } finally {
    blocker.close();
    rmSync(top, { recursive: true, force: true });
  }
});
