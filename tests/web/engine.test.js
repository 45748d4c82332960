// window.plyfail.run gives the native programs' bytes: every stored
// dialogue case (the examples, the 60-ply case, the whole-run fuzz corpus)
// and runs of each companion program on the files they leave, all in one
// page, one after another, so that what one run leaves in the module
// cannot go unnoticed by the next.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {describe, it} = require('node:test');
const {root, runInPage, runNative, siteForSuite} = require('./support');

// Typed input, then PROPERTY, FSTRS, REDUCE and LAMINATE, each ending with
// "~~~~\n"; a missing piece is a missing file (fuzz/WholeRunFuzz.cpp).
function corpusCase(file) {
  const pieces = fs.readFileSync(file, 'latin1').split('~~~~\n');
  const files = {};
  ['PROPERTY', 'FSTRS', 'REDUCE', 'LAMINATE'].forEach((name, i) => {
    if (pieces[i + 1] !== undefined && pieces[i + 1] !== '') files[name] = Buffer.from(pieces[i + 1], 'latin1');
  });
  return {stdin: Buffer.from(pieces[0], 'latin1'), files};
}

function dialogueCases() {
  const cases = [];
  const examples = path.join(root, 'examples');
  for (const name of fs.readdirSync(examples).filter((n) => n.endsWith('.in')).sort()) {
    cases.push({name, stdin: fs.readFileSync(path.join(examples, name)), files: {}});
  }
  cases.push({name: 'case60.in', stdin: fs.readFileSync(path.join(root, 'bench/case60.in')), files: {}});
  const corpus = path.join(root, 'fuzz/corpus/whole_run');
  for (const name of fs.readdirSync(corpus).sort()) {
    // A piece that makes a directory has no counterpart among files.
    if (fs.readFileSync(path.join(corpus, name), 'latin1').includes('<dir>')) continue;
    cases.push({name: 'corpus ' + name, ...corpusCase(path.join(corpus, name))});
  }
  return cases;
}

// The first line where two outputs part, for a readable failure.
function firstDifference(what, expected, actual) {
  const a = expected.toString('latin1').split('\n');
  const b = actual.toString('latin1').split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) return `${what}, line ${i + 1}:\n  native: ${JSON.stringify(a[i])}\n  page:   ${JSON.stringify(b[i])}`;
  }
  return `${what}: ${expected.length} bytes native, ${actual.length} in the page`;
}

function assertSameRun(native, page) {
  assert.strictEqual(page.status, native.status, 'exit status');
  for (const stream of ['stdout', 'stderr']) {
    if (!native[stream].equals(page[stream])) assert.fail(firstDifference(stream, native[stream], page[stream]));
  }
  assert.deepStrictEqual(Object.keys(page.files).sort(), Object.keys(native.files).sort(), 'the files left');
  for (const [name, bytes] of Object.entries(native.files)) {
    if (!bytes.equals(page.files[name])) assert.fail(firstDifference(name, bytes, page.files[name]));
  }
}

const cooled = ['--stress-free-temperature', '177', '--service-temperature', '22'];
// The companions' runs, on the files that the quasi-isotropic example leaves.
const companionRuns = [
  ['plyfail-plot', []],
  ['plyfail-plot', ['--summary']],
  ['plyfail-plot', ['--lang', 'en', '--x', 'EPSyy', '-o', 'history-en.svg']],
  ['plyfail-plot', ['missing.txt']],
  ['plyfail-envelope', [...cooled, '--plane', 'Nxx,Nxy', '--csv', 'envelope.csv', '-o', 'envelope.svg']],
  ['plyfail-envelope', ['--lang', 'en', '--criterion', 'max-stress', '--directions', '45', '--threads', '3',
    '--moisture', '0.5', '--csv', '-']],
  ['plyfail-laminate', ['--lang', 'en']],
  ['plyfail-laminate', [...cooled, '--load', 'Nxx=100,Mxy=2', '--criterion', 'all', '--plate', '300,200',
    '--csv', 'plies.csv']],
  ['plyfail-design', ['--load', 'Nxx=400,Nxy=120', '--load', 'Nyy=-150,Nxy=80', '--require', 'ultimate',
    '--safety-factor', '1.5', '--balanced', '--min-share', '10', '--max-run', '3', ...cooled, '--lang', 'en',
    '--top', '3', '--csv', 'design.csv', '--write-laminate']],
  ['plyfail-design', ['--load', 'Mxx=20', '--plies', '8', '--angles', '0,30,-30,90', '--top', '4']],
];
// What every program answers before it reads anything.
const commandLineRuns = [];
for (const program of ['plyfail', 'plyfail-plot', 'plyfail-envelope', 'plyfail-laminate', 'plyfail-design']) {
  commandLineRuns.push([program, ['--help']], [program, ['--version']], [program, ['--no-such-option']]);
}

describe('window.plyfail.run gives the native bytes', () => {
  const site = siteForSuite();

  it('for every stored dialogue case', async () => {
    for (const c of dialogueCases()) {
      const native = runNative('plyfail', [], c.files, c.stdin);
      await it(c.name, async () => assertSameRun(native, await runInPage(site.page, 'plyfail', [], c.files, c.stdin)));
    }
  });

  it('for the companion programs', async () => {
    const example = fs.readFileSync(path.join(root, 'examples/quasi_isotropic_t300_nxx.in'));
    const files = runNative('plyfail', [], {}, example).files;
    for (const [program, args] of [...companionRuns, ...commandLineRuns]) {
      const native = runNative(program, args, files, '');
      await it(`${program} ${args.join(' ')}`,
        async () => assertSameRun(native, await runInPage(site.page, program, args, files, '')));
    }
  });

  it('for a history read from the standard input', async () => {
    const example = fs.readFileSync(path.join(root, 'examples/crossply_t300_thermal_cracking.in'));
    const history = runNative('plyfail', [], {}, example).files['FAILURE.txt'];
    for (const args of [['-'], ['-', '--summary', '--lang', 'en']]) {
      assertSameRun(runNative('plyfail-plot', args, {}, history), await runInPage(site.page, 'plyfail-plot', args, {}, history));
    }
  });

  it('reports an envelope\'s directions as they finish, and Stop ends it as Ctrl-C ends the native program', async () => {
    const example = fs.readFileSync(path.join(root, 'examples/quasi_isotropic_t300_nxx.in'));
    const files = runNative('plyfail', [], {}, example).files;
    const texts = Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, bytes.toString('latin1')]));
    const args = ['--directions', '12', '--csv', 'ENVELOPE.csv'];
    const [progress, whole, stopped, killed] = await site.page.evaluate(async ([files, args]) => {
      const seen = [];
      const shown = window.plyfail.onprogress;
      window.plyfail.onprogress = (p) => seen.push(p);
      try {
        const whole = await window.plyfail.run('plyfail-envelope', args, files, '');
        // Stop before the worker starts the run: its first direction's
        // report finds the flag, so no second direction starts.
        const running = window.plyfail.run('plyfail-envelope', ['--directions', '3600'], files, '');
        window.plyfail.stop();
        const stopped = await running;
        // Any other program ends at once.
        const other = window.plyfail.run('plyfail-laminate', [], files, '');
        window.plyfail.stop();
        return [seen, whole, stopped, await other];
      } finally {
        window.plyfail.onprogress = shown;
      }
    }, [texts, args]);
    const envelopeProgress = progress.filter((p) => p.program === 'plyfail-envelope');
    assert.deepStrictEqual(envelopeProgress.map((p) => [p.done, p.total]),
      [...Array.from({length: 12}, (_, k) => [k + 1, 12]), [1, 3600]]);
    const native = runNative('plyfail-envelope', args, files, '');
    assert.strictEqual(whole.files['ENVELOPE.csv'], native.files['ENVELOPE.csv'].toString('latin1'));
    assert.deepStrictEqual([stopped.status, stopped.stdout, stopped.stderr], [130, '', '']);
    assert.deepStrictEqual(Object.keys(stopped.files).sort(), Object.keys(texts).sort(), 'nothing written');
    assert.deepStrictEqual(killed, {status: 130, stdout: '', stderr: '', files: {}, stopped: true});
    const summary = ['--summary', '--lang', 'en'];
    assertSameRun(runNative('plyfail-plot', summary, files, ''), await runInPage(site.page, 'plyfail-plot', summary, files, ''));
  });

  it('raises no error in the page and fetches only from the site', () => {
    assert.deepStrictEqual(site.errors, []);
    assert.deepStrictEqual(site.requests.filter((url) => !url.startsWith(site.origin + '/')), []);
  });
});
