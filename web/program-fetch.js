// Fetches and compiles the program's .wasm from the top of the page, so that both go on while the
// rest of the page is read and set up (they used to start only once the program's script ran).
// loader.js, at the end of the page, shows how it goes and starts the program: here nothing is
// said, as the page has nothing to say it in yet.
'use strict';

window.OQProgram = (function () {
  const name = 'orbitalquiz.wasm';
  // `received` and `length` count the bytes as they come (a compressed response's length counts
  // compressed bytes, not the ones read here); `onBytes` is told of each piece.
  const program = { name, received: 0, length: NaN, onBytes: null, module: null };
  const cannot = location.protocol === 'file:' || typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function';
  if (cannot) return program; // loader.js says why

  // Fails with `why`: 'unreachable' (no answer), 'refused' (an HTTP error, the server's answer in
  // `message`), 'broken' (not a program of ours) or 'cut' (stopped half-way), the browser's words
  // in `message`.
  const failure = (why, message) => Object.assign(new Error(message), { why });
  async function compile() {
    let response;
    try {
      response = await fetch(name, { credentials: 'same-origin' });
    } catch (e) {
      throw failure('unreachable', e.message);
    }
    if (!response.ok) throw failure('refused', [response.status, response.statusText].filter(Boolean).join(' '));
    if (!response.headers.get('Content-Encoding')) program.length = Number(response.headers.get('Content-Length'));
    const counted = response.body.pipeThrough(
      new TransformStream({
        transform(chunk, out) {
          program.received += chunk.length;
          if (program.onBytes) program.onBytes();
          out.enqueue(chunk);
        },
      }),
    );
    try {
      return await WebAssembly.compileStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
    } catch (e) {
      throw failure(e instanceof WebAssembly.CompileError ? 'broken' : 'cut', e.message);
    }
  }
  program.module = compile();
  program.module.catch(() => {}); // reported by loader.js, not as an unhandled rejection
  return program;
})();
