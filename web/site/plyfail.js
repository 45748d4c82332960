// window.plyfail.run(program, args, files, stdin) -> a promise of
// {status, stdout, stderr, files}: one whole run of plyfail, plyfail-plot,
// plyfail-envelope, plyfail-laminate or plyfail-design on a directory
// holding `files` (name -> text), with `stdin` as its standard input; the
// same bytes as the native programs. A fifth argument {bytes: true} gives
// Uint8Arrays in place of texts. The runs happen in a worker, one after
// another, so the page stays responsive.
//
// window.plyfail.stop() works like Ctrl-C on the run in progress: the design
// search stops and reports, an envelope stops after the direction in hand
// with status 130, writing nothing (both where the page may share memory
// with its worker); any other program ends at once, with the status that a
// shell gives a program ended by SIGINT (130) and no output.
// window.plyfail.onprogress, when set, is called with a run's progress:
// the design search's {program: 'plyfail-design', plies, done, total,
// settled, bestReserve, seconds}, an envelope's {program:
// 'plyfail-envelope', done, total} (directions) after each direction.
'use strict';

(() => {
  const programs = ['plyfail', 'plyfail-plot', 'plyfail-envelope', 'plyfail-laminate', 'plyfail-design'];
  const kInterruptedStatus = 130;
  const stoppedByFlag = ['plyfail-design', 'plyfail-envelope'];
  const scriptUrl = document.currentScript ? document.currentScript.src : location.href;
  const shared = typeof SharedArrayBuffer !== 'undefined' && self.crossOriginIsolated === true;
  let worker = null;
  let stopFlag = null;
  let nextId = 1;
  const pending = new Map();  // id -> {resolve, reject, message}
  const queue = [];           // the ids sent, oldest (the one running) first

  function settle(id, how, value) {
    const entry = pending.get(id);
    if (!entry) return;
    pending.delete(id);
    queue.splice(queue.indexOf(id), 1);
    entry[how](value);
  }

  function onMessage(event) {
    const message = event.data;
    if (message.type === 'progress') {
      if (typeof api.onprogress === 'function') api.onprogress(message);
    } else if (message.type === 'result') {
      settle(message.id, 'resolve', message.result);
    } else {
      settle(message.id, 'reject', new Error(message.message));
    }
  }

  function connect() {
    worker = new Worker(new URL('worker.js', scriptUrl));
    worker.onmessage = onMessage;
    if (shared) {
      stopFlag = new Int32Array(new SharedArrayBuffer(4));
      worker.postMessage({type: 'stop-flag', buffer: stopFlag.buffer});
    }
    for (const id of queue) worker.postMessage(pending.get(id).message);
  }

  function run(program, args = [], files = {}, stdin = '', options = {}) {
    if (!programs.includes(program)) return Promise.reject(new Error('no such program: ' + program));
    const id = nextId++;
    const message = {type: 'run', id, program, args: args.map(String), files, stdin, options};
    return new Promise((resolve, reject) => {
      pending.set(id, {resolve, reject, message});
      queue.push(id);
      worker.postMessage(message);
    });
  }

  function stop() {
    if (queue.length === 0) return;
    const id = queue[0];
    const {message} = pending.get(id);
    if (stoppedByFlag.includes(message.program) && stopFlag !== null) {
      Atomics.store(stopFlag, 0, id);
      return;
    }
    worker.terminate();
    const empty = message.options.bytes ? new Uint8Array() : '';
    settle(id, 'resolve', {status: kInterruptedStatus, stdout: empty, stderr: empty, files: {}, stopped: true});
    connect();
  }

  const api = {run, stop, programs, onprogress: null, sharesMemory: shared};
  connect();
  window.plyfail = api;
})();
