// The browser version's figures: the 60-ply analysis (bench/case60.in) as
// a whole run through window.plyfail.run, from the page's call to its
// answer, against the native program's whole process on the same input,
// taken in turn; and the size of the .wasm compressed. Not a test: it
// prints what it measured.
//
//   node tests/web/bench.js [RUNS]      (after scripts/test-web.sh)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {root, site, serve, launch, openSite, runNative} = require('./support');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const runs = Number(process.argv[2] || 50);
  const input = fs.readFileSync(path.join(root, 'bench/case60.in'));
  const server = await serve();
  const browser = await launch();
  const {page} = await openSite(browser.browser, `http://127.0.0.1:${server.address().port}/`);
  await page.evaluate(() => window.plyfailPage && window.plyfailPage.ready);
  const inPage = [];
  const native = [];
  for (let i = 0; i < runs; ++i) {
    inPage.push(await page.evaluate(async (text) => {
      const start = performance.now();
      await window.plyfail.run('plyfail', [], {}, text);
      return performance.now() - start;
    }, input.toString('latin1')));
    const start = process.hrtime.bigint();
    runNative('plyfail', [], {}, input);
    native.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  await browser.close();
  server.close();
  const wasm = fs.readFileSync(path.join(site, 'plyfail-engine.wasm'));
  const pageMs = median(inPage);
  const nativeMs = median(native);
  console.log(`60-ply analysis, median of ${runs}: page ${pageMs.toFixed(2)} ms, native ${nativeMs.toFixed(2)} ms, ` +
    `ratio ${(pageMs / nativeMs).toFixed(2)} (target at most 5)`);
  console.log(`plyfail-engine.wasm: ${wasm.length} bytes, gzip -9 ${zlib.gzipSync(wasm, {level: 9}).length}, ` +
    `brotli ${zlib.brotliCompressSync(wasm).length} (target at most 500 kB compressed)`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
