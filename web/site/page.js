// The page: forms (or dropped data files) become the answers to plyfail's
// dialogue, and the companions draw and report on the files it leaves. It
// opens on the README's worked example, the T300/5208 quasi-isotropic
// laminate under Nxx, already analysed.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const resultants = ['Nxx', 'Nyy', 'Nxy', 'Mxx', 'Myy', 'Mxy'];
  const criterionNames = ['max-stress', 'tsai-hill', 'tsai-wu'];
  const planes = ['Nxx,Nyy', 'Nxx,Nxy', 'Nyy,Nxy', 'Mxx,Myy', 'Mxx,Mxy', 'Nxx,Mxx'];
  const propertyNames = ['E11', 'E22', 'NU12', 'G12', 'ALFA11', 'ALFA22', 'BETA11', 'BETA22', 'thickness'];
  const strengthNames = ['SIG11+', 'SIG11-', 'SIG22+', 'SIG22-', 'SIG12'];
  const dataFiles = ['PROPERTY', 'FSTRS', 'REDUCE', 'LAMINATE'];

  // The worked example (examples/quasi_isotropic_t300_nxx.in), as typed there.
  const example = {
    materials: [{properties: ['181000', '10300', '0.28', '7170', '0.02E-6', '22.5E-6', '0.0', '0.006', '0.125'],
      strengths: ['1500', '1500', '40', '246', '68']}],
    retention: ['0.01', '0.01', '0.01'],
    stack: [['1', '0'], ['1', '45'], ['1', '-45'], ['1', '90']],
    stressFree: '177', service: '22', moisture: '0', load: 1, criterion: 3,
  };

  let lang = navigator.language && navigator.language.startsWith('es') ? 'es' : 'en';
  let files = {};        // every file of the latest runs, name -> text
  const dropped = {};    // data files dropped on the page, name -> text
  let envelopeCsv = null;
  const words = () => pageWords[lang];

  // ---- forms ----
  function cell(value) {
    const td = document.createElement('td');
    td.append(Object.assign(document.createElement('input'), {value, size: 9}));
    return td;
  }
  function headRow(table, labels) {
    const tr = table.insertRow();
    for (const label of labels) tr.append(Object.assign(document.createElement('th'), {textContent: label}));
  }
  function fillMaterials(materials) {
    for (const [id, names, key] of [['materials', propertyNames, 'properties'], ['strengths', strengthNames, 'strengths']]) {
      const table = $(id);
      table.replaceChildren();
      headRow(table, ['#', ...names.map((name) => (name === 'thickness' ? words().thickness : name))]);
      materials.forEach((m, i) => {
        const tr = table.insertRow();
        tr.append(Object.assign(document.createElement('th'), {textContent: String(i + 1)}));
        for (const value of m[key]) tr.append(cell(value));
      });
    }
  }
  function fillRetention(values) {
    const table = $('retention');
    table.replaceChildren();
    headRow(table, [words().fibre, words().matrix, words().shear]);
    const tr = table.insertRow();
    for (const value of values) tr.append(cell(value));
  }
  function fillStack(plies) {
    const table = $('stack');
    table.replaceChildren();
    headRow(table, [words().ply, words().material, words().angle]);
    plies.forEach((ply, i) => {
      const tr = table.insertRow();
      tr.append(Object.assign(document.createElement('th'), {textContent: String(i + 1)}));
      tr.append(cell(ply[0]), cell(ply[1]));
    });
  }
  const rowsOf = (id) => [...$(id).rows].slice(1).map((tr) => [...tr.querySelectorAll('input')].map((i) => i.value.trim()));
  function readForms() {
    const properties = rowsOf('materials');
    const strengths = rowsOf('strengths');
    return {
      materials: properties.map((p, i) => ({properties: p, strengths: strengths[i]})),
      retention: rowsOf('retention')[0], stack: rowsOf('stack'),
      stressFree: $('stress-free').value.trim(), service: $('service').value.trim(), moisture: $('moisture').value.trim(),
      load: Number($('load').value), criterion: Number($('criterion').value),
    };
  }
  function fillForms(f) {
    fillMaterials(f.materials);
    fillRetention(f.retention);
    fillStack(f.stack);
    $('stress-free').value = f.stressFree;
    $('service').value = f.service;
    $('moisture').value = f.moisture;
    $('load').value = String(f.load);
    $('criterion').value = String(f.criterion);
  }

  // The answers to plyfail's dialogue, in its order: each data file read
  // when it was dropped (and confirmed), else typed; the last, empty line
  // answers the closing pause.
  function dialogueAnswers(f) {
    const lines = [];
    const section = (file, typed) => {
      if (dropped[file] !== undefined) lines.push('S', 'S');
      else lines.push('N', ...typed, 'S');
    };
    const p = (m) => m.properties;
    section('PROPERTY', [String(f.materials.length), ...f.materials.flatMap((m) =>
      [p(m).slice(0, 4).join(' '), p(m).slice(4, 6).join(' '), p(m).slice(6, 8).join(' '), p(m)[8]])]);
    section('FSTRS', f.materials.map((m) => m.strengths.join(' ')));
    section('REDUCE', [f.retention.join(' ')]);
    section('LAMINATE', [String(f.stack.length), ...f.stack.map((ply) => ply.join(' '))]);
    lines.push(String(f.load), f.stressFree, f.service, f.moisture, 'S', String(f.criterion), '');
    return lines.join('\n') + '\n';
  }

  // ---- runs ----
  // Stop stays enabled while any run is on its way: the analysis and a
  // design or an envelope asked for meanwhile queue in the worker.
  let active = 0;
  async function run(program, args, stdin = '') {
    $('status').textContent = words().running(program);
    $('stop').disabled = false;
    ++active;
    const start = performance.now();
    let r;
    try {
      r = await window.plyfail.run(program, args, files, stdin);
    } finally {
      $('stop').disabled = --active === 0;
    }
    $('status').textContent = r.stopped ? words().stopped(program)
      : words().done(program, r.status, Math.round(performance.now() - start));
    Object.assign(files, r.files);
    showDownloads();
    return r;
  }
  const temperatureArgs = (f) => ['--stress-free-temperature', f.stressFree, '--service-temperature', f.service,
    '--moisture', f.moisture];

  async function analyse() {
    const f = readForms();
    files = {...dropped};
    const dialogue = await run('plyfail', [], dialogueAnswers(f));
    files['plyfail-console.txt'] = dialogue.stdout + dialogue.stderr;
    if (!files['FAILURE.txt'] || dialogue.status !== 0) {
      // An answer the dialogue refused: the end of its conversation says why.
      $('summary').textContent = dialogue.stdout.slice(-4000) + dialogue.stderr;
      return;
    }
    const plot = await run('plyfail-plot', ['--lang', lang]);
    showPicture('history-plot', plot.files['FAILURE.svg']);
    $('summary').textContent = (await run('plyfail-plot', ['--summary', '--lang', lang])).stdout;
    showHistory(files['FAILURE.txt']);
    const laminate = await run('plyfail-laminate', ['--lang', lang, ...temperatureArgs(f), '--load',
      resultants[f.load - 1] + '=1', '--criterion', criterionNames[f.criterion - 1], '--csv', 'laminate.csv']);
    $('laminate-report').textContent = laminate.stdout + laminate.stderr;
    await drawEnvelope();
  }

  async function drawEnvelope() {
    const f = readForms();
    const r = await run('plyfail-envelope', ['--lang', lang, ...temperatureArgs(f), '--criterion',
      criterionNames[f.criterion - 1], '--plane', $('plane').value, '--csv', 'ENVELOPE.csv', '-o', 'ENVELOPE.svg']);
    envelopeCsv = r.status === 0 ? parseCsv(r.files['ENVELOPE.csv']) : null;
    showPicture('envelope-plot', r.status === 0 ? r.files['ENVELOPE.svg'] : null, r.stderr);
  }

  async function design() {
    const f = readForms();
    const args = ['--lang', lang, ...temperatureArgs(f), '--criterion', criterionNames[f.criterion - 1],
      '--require', $('design-require').value, '--safety-factor', $('design-factor').value.trim(),
      '--min-share', $('design-share').value.trim(), '--max-run', $('design-run').value.trim(),
      '--max-plies', $('design-plies').value.trim(), '--angles', $('design-angles').value.trim(),
      '--csv', 'design.csv'];
    for (const load of $('design-loads').value.split(';').map((s) => s.trim()).filter(Boolean)) args.push('--load', load);
    if ($('design-balanced').checked) args.push('--balanced');
    $('design-report').textContent = '';
    $('design-table').replaceChildren();
    const r = await run('plyfail-design', args);
    $('design-report').textContent = r.stdout + r.stderr;
    files['design.txt'] = r.stdout;
    showRanking(r.files['design.csv']);
    showDownloads();
  }

  // The ranking from design.csv, each stack with a button that puts its
  // half into the stack form (of the material the search used).
  function showRanking(csv) {
    const table = $('design-table');
    table.replaceChildren();
    if (!csv) return;
    const rows = parseCsv(csv);
    if (rows.length === 0) return;
    const shown = Object.keys(rows[0]).filter((name) => name !== 'stack');
    headRow(table, [...shown, '']);
    for (const row of rows) {
      const tr = table.insertRow();
      for (const name of shown) tr.insertCell().textContent = row[name];
      const half = /^\[(.*)\]s$/.exec(row.compact || '');
      if (!half) continue;
      const use = Object.assign(document.createElement('button'), {type: 'button', textContent: words().useStack});
      use.onclick = () => {
        const f = readForms();
        f.stack = half[1].split('/').map((angle) => ['1', angle]);
        fillForms(f);
      };
      tr.insertCell().append(use);
    }
  }

  // ---- results ----
  function showPicture(id, svg, message = '') {
    const holder = $(id);
    holder.replaceChildren();
    if (svg) holder.innerHTML = svg.replace(/^<\?xml[^>]*>\s*/, '');
    else holder.textContent = message;
  }

  // FAILURE.txt as a table: its heading lines, then one row a record.
  function showHistory(text) {
    const table = $('history-table');
    table.replaceChildren();
    const lines = text.split('\n').filter((line) => line.trim() !== '');
    const heading = lines.findIndex((line) => /EPS|GAM|K[xy]/.test(line));
    if (heading < 0) return;
    headRow(table, lines[heading].trim().split(/\s+/));
    for (const line of lines.slice(heading + 1)) {
      const tr = table.insertRow();
      for (const field of line.trim().split(/\s+/)) tr.insertCell().textContent = field;
    }
  }

  function parseCsv(text) {
    const rows = text.split('\n').filter((line) => line && !line.startsWith('#'));
    const names = rows[0].split(',');
    return rows.slice(1).map((line) => Object.fromEntries(line.split(',').map((v, i) => [names[i], v])));
  }

  // The load under the pointer, from the picture's own axis ticks, and the
  // envelope's loads in the direction of the pointer from the origin.
  // Each tick's label, paired with its mark, gives a value and its place.
  function axisMap(svg, axis, coordinate) {
    const labels = [...svg.querySelectorAll(`text.${axis}-tick`)];
    const marks = [...svg.querySelectorAll(`line.${axis}-tick-mark`)];
    const ticks = labels.map((t, i) => [Number(t.textContent.replace('\u2212', '-')),
      Number(marks.length === labels.length ? marks[i].getAttribute(coordinate + '1') : t.getAttribute(coordinate))])
      .filter(([v, c]) => Number.isFinite(v) && Number.isFinite(c));
    if (ticks.length < 2) return null;
    const [[v0, c0], [v1, c1]] = [ticks[0], ticks[ticks.length - 1]];
    return (c) => v0 + (c - c0) * (v1 - v0) / (c1 - c0);
  }
  function showPointer(event) {
    const svg = $('envelope-plot').querySelector('svg');
    if (!svg) return;
    const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(svg.getScreenCTM().inverse());
    const toX = axisMap(svg, 'x', 'x');
    const toY = axisMap(svg, 'y', 'y');
    if (!toX || !toY) return;
    const x = toX(point.x);
    const y = toY(point.y);
    const names = $('plane').value.split(',');
    let text = words().under(x.toPrecision(4), y.toPrecision(4), names);
    if (envelopeCsv && envelopeCsv.length > 0) {
      const angle = (Math.atan2(y, x) * 180 / Math.PI + 360) % 360;
      const distance = (row) => Math.min(Math.abs(Number(row.angle) - angle), 360 - Math.abs(Number(row.angle) - angle));
      const nearest = envelopeCsv.reduce((a, b) => (distance(b) < distance(a) ? b : a));
      const pair = (kind) => `(${nearest[names[0] + '_' + kind]}, ${nearest[names[1] + '_' + kind]})`;
      text += words().envelopeAt(pair('first'), pair('ultimate'));
    }
    $('pointer').textContent = text;
  }

  function showDownloads() {
    const list = $('downloads');
    for (const a of list.querySelectorAll('a')) URL.revokeObjectURL(a.href);
    list.replaceChildren();
    for (const name of Object.keys(files).sort()) {
      const type = name.endsWith('.svg') ? 'image/svg+xml' : 'text/plain';
      const a = Object.assign(document.createElement('a'), {textContent: name, download: name,
        href: URL.createObjectURL(new Blob([files[name]], {type}))});
      const item = document.createElement('li');
      item.append(a);
      list.append(item);
    }
  }

  // ---- dropped files ----
  function showDropped() {
    const names = Object.keys(dropped);
    const note = $('dropped');
    note.replaceChildren();
    if (names.length === 0) return;
    note.append(words().dropped + names.join(', ') + ' ');
    const forget = Object.assign(document.createElement('button'), {type: 'button', textContent: words().forget});
    forget.onclick = () => {
      for (const name of names) delete dropped[name];
      showDropped();
    };
    note.append(forget);
  }
  async function onDrop(event) {
    event.preventDefault();
    for (const file of event.dataTransfer.files) {
      if (dataFiles.includes(file.name)) dropped[file.name] = await file.text();
    }
    showDropped();
  }

  // ---- language ----
  function applyLanguage() {
    document.documentElement.lang = lang;
    for (const element of document.querySelectorAll('[data-text]')) {
      element.textContent = words()[element.dataset.text];
    }
    const criterion = $('criterion').value;
    $('criterion').replaceChildren(...words().criteria.map((name, i) => new Option(name, String(i + 1))));
    $('criterion').value = criterion || '3';
    [...$('design-require').options].forEach((option, i) => { option.textContent = words().requires[i]; });
    const f = $('stack').rows.length ? readForms() : example;
    fillForms(f);
    showDropped();
  }

  function setUp() {
    $('load').replaceChildren(...resultants.map((name, i) => new Option(name, String(i + 1))));
    $('plane').replaceChildren(...planes.map((name) => new Option(name, name)));
    $('language').value = lang;
    applyLanguage();
    $('language').onchange = () => {
      lang = $('language').value;
      applyLanguage();
      window.plyfailPage.ready = analyse();
    };
    $('add-material').onclick = () => {
      const f = readForms();
      f.materials.push(JSON.parse(JSON.stringify(f.materials[f.materials.length - 1])));
      fillForms(f);
    };
    $('add-ply').onclick = () => {
      const f = readForms();
      f.stack.push([...f.stack[f.stack.length - 1]]);
      fillForms(f);
    };
    $('remove-ply').onclick = () => {
      const f = readForms();
      if (f.stack.length > 1) f.stack.pop();
      fillForms(f);
    };
    $('analyse').onclick = () => { window.plyfailPage.ready = analyse(); };
    $('draw-envelope').onclick = drawEnvelope;
    $('design').onclick = design;
    $('stop').onclick = () => window.plyfail.stop();
    window.plyfail.onprogress = (p) => {
      $('status').textContent = p.program === 'plyfail-envelope' ? words().envelopeProgress(p) : words().progress(p);
    };
    $('envelope-plot').addEventListener('mousemove', showPointer);
    $('drop').addEventListener('dragover', (event) => event.preventDefault());
    $('drop').addEventListener('drop', onDrop);
    window.plyfailPage = {files: () => files, dialogueAnswers: () => dialogueAnswers(readForms()),
      ready: analyse()};
  }

  setUp();
})();
