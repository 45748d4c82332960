// Runs the programs off the page's thread: one engine module, one run at a
// time, in the order asked. A run's progress (the design search's, an
// envelope's directions) goes back as it comes; Stop reaches a running
// search or envelope through a shared flag, where the page can share memory
// with its worker.
'use strict';
importScripts('plyfail-engine.js', 'engine-run.js');

// An Int32Array over a SharedArrayBuffer, or null: the id of the run that
// Stop was pressed for.
let stopFlag = null;
let currentId = 0;
const stopPressed = () => (stopFlag !== null && Atomics.load(stopFlag, 0) === currentId ? 1 : 0);

const engine = createPlyfailEngine({
  designProgress(plies, done, total, settled, bestReserve, seconds) {
    postMessage({type: 'progress', program: 'plyfail-design', plies, done, total, settled, bestReserve, seconds});
    return stopPressed();
  },
  envelopeProgress(done, total) {
    postMessage({type: 'progress', program: 'plyfail-envelope', done, total});
    return stopPressed();
  },
});

onmessage = async (event) => {
  const message = event.data;
  if (message.type === 'stop-flag') {
    stopFlag = new Int32Array(message.buffer);
    return;
  }
  const Module = await engine;
  currentId = message.id;
  try {
    const result = PlyfailRun.run(Module, message.program, message.args, message.files, message.stdin, message.options);
    postMessage({type: 'result', id: message.id, result});
  } catch (error) {
    postMessage({type: 'error', id: message.id, message: String(error && error.message ? error.message : error)});
  }
};
