// WebKitGTK driven through its WebDriver (Debian's webkit2gtk-driver), on an X server of its own
// (Xvfb): enough of the protocol for the web bench to open the page, run a script in it and close.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts Xvfb on a free display (it names the display on the descriptor -displayfd gives it).
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    xvfb.on('error', reject);
    xvfb.stdio[3].once('data', (d) => resolve({ xvfb, display: `:${String(d).trim()}` }));
  });
}

// A WebKitGTK session: { execute(script, ...args), goto(url), webProcessPids(), close() }.
export async function launchWebKit() {
  const { xvfb, display } = await startXvfb();
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });
  const call = async (method, path, body) => {
    const response = await fetch(`http://127.0.0.1:${port}${path}`, { method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body) });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${path}: ${value.message || value.error}`);
    return value;
  };
  let session = null;
  for (let tries = 0; !session; ++tries) {
    try {
      session = await call('POST', '/session', {
        capabilities: { alwaysMatch: { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } },
      });
    } catch (e) {
      if (tries > 50) throw e;
      await sleep(100); // the driver is still starting
    }
  }
  const at = `/session/${session.sessionId}`;
  return {
    goto: (url) => call('POST', `${at}/url`, { url }),
    // Runs `script` (a function's source, given `args`) in the page and returns its result.
    execute: (script, ...args) => call('POST', `${at}/execute/async`, { script: `const done = arguments[arguments.length - 1]; Promise.resolve((${script})(...Array.from(arguments).slice(0, -1))).then(done, (e) => done({ error: String(e) }));`, args }),
    driverPid: driver.pid,
    async close() {
      await call('DELETE', at).catch(() => {});
      driver.kill();
      xvfb.kill();
    },
  };
}
