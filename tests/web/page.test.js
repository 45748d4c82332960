// The page as a visitor sees it: it opens on the worked example already
// analysed (kept as a screenshot), its forms give the same history as the
// dialogue typed by hand, and Stop ends a design search as Ctrl-C does.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {before, describe, it} = require('node:test');
const {root, artefacts, serve, runNative, siteForSuite} = require('./support');

// Two materials, a mixed stack, Nxy, Tsai-Hill, cooled and wet: the answers
// as a user types them at plyfail's dialogue.
const typed = [
  'N', '2',
  '181000 10300 0.28 7170', '0.02E-6 22.5E-6', '0.0 0.006', '0.125',
  '38600 8270 0.26 4140', '8.6E-6 22.1E-6', '0.0 0.006', '0.25', 'S',
  'N', '1500 1500 40 246 68', '1062 610 31 118 72', 'S',
  'N', '0.02 0.05 0.1', 'S',
  'N', '4', '1 0', '2 55', '2 -55', '1 90', 'S',
  '3', '120', '20', '0.5', 'S', '2', '',
].join('\n') + '\n';

// The same laminate entered in the page's forms.
async function fillForms(page) {
  await page.click('#add-material');
  await page.click('#add-ply');
  await page.click('#remove-ply');
  await page.evaluate(() => {
    const set = (table, row, values) => {
      const inputs = document.getElementById(table).rows[row].querySelectorAll('input');
      values.forEach((v, i) => { inputs[i].value = v; });
    };
    set('materials', 2, ['38600', '8270', '0.26', '4140', '8.6E-6', '22.1E-6', '0.0', '0.006', '0.25']);
    set('strengths', 2, ['1062', '610', '31', '118', '72']);
    set('retention', 1, ['0.02', '0.05', '0.1']);
    set('stack', 1, ['1', '0']);
    set('stack', 2, ['2', '55']);
    set('stack', 3, ['2', '-55']);
    set('stack', 4, ['1', '90']);
  });
  await page.fill('#stress-free', '120');
  await page.fill('#service', '20');
  await page.fill('#moisture', '0.5');
  await page.selectOption('#load', '3');
  await page.selectOption('#criterion', '2');
}

// A long search (a bending case over twelve angles takes minutes), stopped
// from the page once its progress shows.
async function stopDesign(page) {
  await page.evaluate(() => window.plyfailPage.ready);
  await page.fill('#design-loads', 'Mxx=1000,Nxy=100; Myy=20,Nxx=-200');
  await page.fill('#design-angles', '0,15,-15,30,-30,45,-45,60,-60,75,-75,90');
  await page.uncheck('#design-balanced');
  await page.fill('#design-share', '0');
  await page.click('#design');
  await page.waitForFunction(() => /settled|resueltos/.test(document.getElementById('status').textContent));
  await page.click('#stop');
  await page.waitForFunction(() => document.getElementById('design-report').textContent !== '');
  assert.match(await page.textContent('#status'), /plyfail-design: (status|estado) 130/);
  assert.match(await page.textContent('#design-report'), /SIGINT/);
}

const lastFiles = (page) => page.evaluate(async () => {
  await window.plyfailPage.ready;
  return window.plyfailPage.files();
});

describe('the page', () => {
  const site = siteForSuite();
  before(() => site.page.setViewportSize({width: 1200, height: 2400}));

  it('opens on the worked example, analysed and drawn', async () => {
    const files = await lastFiles(site.page);
    const example = fs.readFileSync(path.join(root, 'examples/quasi_isotropic_t300_nxx.in'));
    const native = runNative('plyfail', [], {}, example);
    assert.strictEqual(files['FAILURE.txt'], native.files['FAILURE.txt'].toString('utf8'));
    await site.page.waitForSelector('#envelope-plot svg');
    assert.ok(await site.page.$('#history-plot svg'), 'the history is drawn');
    assert.match(await site.page.textContent('#laminate-report'), /A \(|Stack|ABD|A =/);
    assert.ok((await site.page.$$('#history-table tr')).length > 5, 'the history table has its rows');
    fs.mkdirSync(artefacts, {recursive: true});
    await site.page.screenshot({path: path.join(artefacts, 'example.png'), fullPage: true});
  });

  it('shows the load under the pointer on the envelope', async () => {
    const picture = await site.page.$('#envelope-plot svg');
    await picture.scrollIntoViewIfNeeded();
    const box = await picture.boundingBox();
    await site.page.mouse.move(box.x + box.width * 0.7, box.y + box.height * 0.4);
    assert.match(await site.page.textContent('#pointer'), /Nxx = -?[0-9.e+-]+, Nyy = -?[0-9.e+-]+/);
  });

  it('shows an envelope\'s progress direction by direction while it draws it', async () => {
    // Each progress message is a task of its own, after which the observer
    // reads the line: every direction's count is seen, in order.
    await site.page.evaluate(() => {
      const status = document.getElementById('status');
      window.statusTexts = [];
      new MutationObserver(() => window.statusTexts.push(status.textContent))
        .observe(status, {childList: true, characterData: true, subtree: true});
    });
    await site.page.click('#draw-envelope');
    await site.page.waitForFunction(() => /plyfail-envelope: (status|estado) 0/.test(
      document.getElementById('status').textContent));
    const counts = (await site.page.evaluate(() => window.statusTexts))
      .map((text) => /^(\d+) (?:of|de) 360 (?:directions|direcciones)$/.exec(text)).filter(Boolean)
      .map((match) => Number(match[1]));
    assert.deepStrictEqual(counts, Array.from({length: 360}, (_, k) => k + 1));
  });

  it('gives from its forms the history that the dialogue gives', async () => {
    await fillForms(site.page);
    await site.page.click('#analyse');
    const files = await lastFiles(site.page);
    const native = runNative('plyfail', [], {}, typed);
    for (const name of ['FAILURE.txt', 'PROPERTY', 'FSTRS', 'REDUCE', 'LAMINATE']) {
      assert.strictEqual(files[name], native.files[name].toString('utf8'), name);
    }
  });

  it('reads the data files dropped on it in place of the forms', async () => {
    const example = fs.readFileSync(path.join(root, 'examples/crossply_t300_thermal_cracking.in'));
    const saved = runNative('plyfail', [], {}, example).files;
    const texts = {};
    for (const name of ['PROPERTY', 'FSTRS', 'REDUCE', 'LAMINATE']) texts[name] = saved[name].toString('utf8');
    const dropped = await site.page.evaluateHandle((texts) => {
      const transfer = new DataTransfer();
      for (const [name, text] of Object.entries(texts)) transfer.items.add(new File([text], name));
      return transfer;
    }, texts);
    await site.page.dispatchEvent('#drop', 'drop', {dataTransfer: dropped});
    await site.page.waitForFunction(() => document.getElementById('dropped').textContent.includes('LAMINATE'));
    await site.page.fill('#stress-free', '177');
    await site.page.fill('#service', '-40');
    await site.page.fill('#moisture', '0');
    await site.page.selectOption('#load', '1');
    await site.page.selectOption('#criterion', '1');
    await site.page.click('#analyse');
    const files = await lastFiles(site.page);
    // Each file read and confirmed, then Nxx, the temperatures, maximum stress.
    const answers = ['S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', '1', '177', '-40', '0', 'S', '1', ''].join('\n') + '\n';
    const native = runNative('plyfail', [], saved, answers);
    assert.strictEqual(files['FAILURE.txt'], native.files['FAILURE.txt'].toString('utf8'));
    await site.page.click('#dropped button');
    assert.strictEqual(await site.page.textContent('#dropped'), '');
  });

  it('designs the panel of the README and puts the winner into the stack form', async () => {
    await site.page.fill('#stress-free', '177');
    await site.page.fill('#service', '22');
    await site.page.selectOption('#criterion', '3');
    await site.page.click('#design');
    await site.page.waitForSelector('#design-table button');
    const first = await site.page.$$eval('#design-table tr:nth-child(2) td', (cells) => cells.map((c) => c.textContent));
    assert.deepStrictEqual(first.slice(0, 3), ['1', '18', '[0/0/0/90/0/0/0/45/-45]s']);
    await site.page.click('#design-table tr:nth-child(2) button');
    const angles = await site.page.$$eval('#stack tr', (rows) => rows.slice(1).map((r) => r.querySelectorAll('input')[1].value));
    assert.deepStrictEqual(angles, ['0', '0', '0', '90', '0', '0', '0', '45', '-45']);
  });

  it('speaks Spanish, and so do the programs it runs', async () => {
    await site.page.selectOption('#language', 'es');
    await site.page.evaluate(() => window.plyfailPage.ready);
    assert.strictEqual(await site.page.textContent('#analyse'), 'Analizar');
    assert.match(await site.page.textContent('#summary'), /Primer fallo de lámina/);
    await site.page.selectOption('#language', 'en');
    await site.page.evaluate(() => window.plyfailPage.ready);
  });

  it('stops a design search as Ctrl-C does: the search reports what it settled', async () => {
    await stopDesign(site.page);
  });

  it('stops it so on a server that sends no isolation headers, through its service worker', async () => {
    const plain = await serve(false);
    try {
      const page = await site.browser.newPage();
      await page.goto(`http://127.0.0.1:${plain.address().port}/`);
      // The page loads once more through the service worker.
      await page.waitForFunction(() => self.crossOriginIsolated === true && window.plyfailPage !== undefined);
      await stopDesign(page);
      await page.close();
    } finally {
      plain.close();
    }
  });

  it('raises no error in the page', () => assert.deepStrictEqual(site.errors, []));
});
