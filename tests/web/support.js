// What the browser tests share: the site served from this machine, Debian's
// Chromium driven by playwright-core, and the native programs of the test
// build run on the same input, for comparison byte for byte.
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {after, before} = require('node:test');
const {chromium} = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.PLYFAIL_SITE || path.join(root, 'build-web/site');
const nativeDir = process.env.PLYFAIL_NATIVE_DIR || path.join(root, 'build-tests/src');
const artefacts = process.env.PLYFAIL_WEB_ARTEFACTS || path.join(root, 'build-web/artefacts');

const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.in': 'text/plain', '.svg': 'image/svg+xml'};

// The site on 127.0.0.1, on a free port. `isolated` adds the headers that
// let the page share memory with its worker (the design search's Stop).
function serve(isolated = true) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream'};
    if (isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    response.writeHead(200, headers).end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  if (process.env.PLYFAIL_CHROMIUM) return process.env.PLYFAIL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium not found on the PATH (Debian package chromium, or set PLYFAIL_CHROMIUM)');
}

// A browser with nothing that would reach the network, on a fresh profile
// (playwright-core gives every launch a new one).
async function launch() {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
  return {browser, close: () => browser.close()};
}

// A page of the site with the engine loaded, and every request it makes.
async function openSite(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  const requests = [];
  page.on('pageerror', (error) => errors.push(error));
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(url);
  await page.waitForFunction(() => window.plyfail !== undefined);
  return {page, errors, requests, origin: new URL(url).origin};
}

// A run in the page, every input and output as bytes (Buffers), carried
// across as Latin-1 texts, one character a byte.
async function runInPage(page, program, args, files, stdin) {
  const texts = {};
  for (const [name, content] of Object.entries(files)) texts[name] = Buffer.from(content).toString('latin1');
  const result = await page.evaluate(async ([program, args, texts, stdin]) => {
    const bytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
    const latin1 = (data) => {
      let text = '';
      for (let i = 0; i < data.length; i += 8192) text += String.fromCharCode(...data.subarray(i, i + 8192));
      return text;
    };
    const files = {};
    for (const [name, text] of Object.entries(texts)) files[name] = bytes(text);
    const r = await window.plyfail.run(program, args, files, bytes(stdin), {bytes: true});
    const out = {};
    for (const [name, data] of Object.entries(r.files)) out[name] = latin1(data);
    return {status: r.status, stdout: latin1(r.stdout), stderr: latin1(r.stderr), files: out};
  }, [program, args, texts, Buffer.from(stdin).toString('latin1')]);
  return fromLatin1(result);
}

function fromLatin1(result) {
  const files = {};
  for (const [name, text] of Object.entries(result.files)) files[name] = Buffer.from(text, 'latin1');
  return {status: result.status, stdout: Buffer.from(result.stdout, 'latin1'),
    stderr: Buffer.from(result.stderr, 'latin1'), files};
}

function readTree(dir, prefix = '', into = {}) {
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) readTree(full, prefix + entry.name + '/', into);
    else if (entry.isFile()) into[prefix + entry.name] = fs.readFileSync(full);
  }
  return into;
}

// The same run by the native program, in a scratch directory.
function runNative(program, args, files, stdin) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'plyfail-native-'));
  try {
    for (const [name, content] of Object.entries(files)) {
      fs.mkdirSync(path.dirname(path.join(dir, name)), {recursive: true});
      fs.writeFileSync(path.join(dir, name), content);
    }
    const r = childProcess.spawnSync(path.join(nativeDir, program), args, {cwd: dir, input: stdin,
      maxBuffer: 1 << 28});
    if (r.error) throw r.error;
    return {status: r.status, stdout: r.stdout, stderr: r.stderr, files: readTree(dir)};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// For a suite: the site served and open in a browser before its tests, and
// both closed after them. The fields (server, browser, page, errors) are
// there once the suite's tests run.
function siteForSuite() {
  const fixture = {};
  before(async () => {
    fixture.server = await serve();
    fixture.browser = (await launch()).browser;
    Object.assign(fixture, await openSite(fixture.browser, `http://127.0.0.1:${fixture.server.address().port}/`));
  });
  after(async () => {
    if (fixture.browser) await fixture.browser.close();
    if (fixture.server) fixture.server.close();
  });
  return fixture;
}

module.exports = {root, site, artefacts, serve, launch, openSite, runInPage, runNative, siteForSuite};
