// Serves the built site: node web/serve.mjs DIR [--port N] [--host ADDR]. Said in one line when
// it cannot listen; with a host open to the network it names the addresses a phone can open.
// With --check instead of DIR it only makes sure it could listen there (./scripts/web asks before
// its build, so a bad or busy port is said at once), and stops.
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { createSiteServer } from './site-server.mjs';

const usage = 'usage: ./scripts/web --serve [--port N] [--host ADDR]';

function fail(message) {
  console.error(message);
  process.exit(message === usage ? 2 : 1);
}

function parse(args) {
  const options = { dir: null, check: false, port: 8080, host: '127.0.0.1' };
  for (let i = 0; i < args.length; ++i) {
    const arg = args[i];
    const value = () => (i + 1 < args.length ? args[++i] : fail(usage));
    if (arg === '--port') {
      const text = value();
      options.port = /^\d+$/.test(text) ? Number(text) : -1;
      if (!(options.port >= 1 && options.port <= 65535)) fail(`web: the port must be a number from 1 to 65535, not "${text}"`);
    } else if (arg === '--host') {
      options.host = value();
    } else if (arg === '--check') {
      options.check = true;
    } else if (!arg.startsWith('-') && options.dir === null) {
      options.dir = arg;
    } else {
      fail(usage);
    }
  }
  if ((options.dir === null) !== options.check) fail(usage);
  return options;
}

// A host as it stands in an address: IPv6 in brackets.
function urlHost(host) {
  return host.includes(':') ? `[${host}]` : host;
}

// The addresses other machines on the network reach this one at, when the server listens on all.
function networkAddresses(host) {
  const found = [];
  for (const list of Object.values(networkInterfaces())) {
    for (const a of list || []) {
      if (a.internal) continue;
      if (a.family === 'IPv4') found.push(a.address);
      else if (host === '::' && !a.address.startsWith('fe80')) found.push(urlHost(a.address));
    }
  }
  return found;
}

const reasons = {
  EADDRINUSE: (o) => `web: port ${o.port} is busy (another server uses it); choose another with --port N`,
  EACCES: (o) => `web: port ${o.port} needs root on this machine; choose one above 1023 with --port N`,
  EADDRNOTAVAIL: (o) => `web: this machine has no address ${o.host}; use 127.0.0.1, or 0.0.0.0 for every network`,
  ENOTFOUND: (o) => `web: "${o.host}" is not a known host name; use 127.0.0.1, or 0.0.0.0 for every network`,
};

const options = parse(process.argv.slice(2));
const server = options.check ? createServer() : createSiteServer(options.dir);
server.on('error', (error) => {
  const reason = reasons[error.code];
  fail(reason ? reason(options) : `web: cannot serve on ${options.host}:${options.port}: ${error.message}`);
});
server.listen(options.port, options.host, () => {
  if (options.check) {
    server.close();
    return;
  }
  const everywhere = options.host === '0.0.0.0' || options.host === '::';
  const local = everywhere ? 'localhost' : urlHost(options.host);
  console.log(`Serving the game on http://${local}:${options.port}/ (Ctrl-C stops).`);
  if (everywhere) {
    const addresses = networkAddresses(options.host);
    if (addresses.length === 0) console.log('No network address found: only this machine can open it.');
    for (const address of addresses) console.log(`On a phone or another computer on the same network, open http://${address}:${options.port}/`);
  }
});
process.on('SIGINT', () => process.exit(0));
process.on('SIGTERM', () => process.exit(0));
