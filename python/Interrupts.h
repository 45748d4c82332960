#pragma once
// Ctrl-C in the module's long calls. The computation runs, the GIL
// released, on a thread of its own; the calling thread looks for a signal
// every tenth of a second (Python runs its handlers only on the main
// thread, between bytecodes, which a long C++ call never reaches). On
// SIGINT it sets the computation's stop flag, waits for it to stop, and
// the call raises KeyboardInterrupt, as Python code would.

#include <pybind11/pybind11.h>

#include <atomic>
#include <functional>

namespace plyfail::python {

namespace py = pybind11;

// Runs `work`, which must stop soon after `stop` turns non-zero (it is set
// to the signal's number). Raises what Python's handler raised
// (KeyboardInterrupt for SIGINT), or what `work` threw. Called with the GIL.
void runInterruptibly(const std::function<void()>& work, std::atomic<int>& stop);

// The tests' deterministic Ctrl-C: the next look for a signal first raises
// `signal` in this process, as a Ctrl-C at that moment would.
void signalAtNextPoll(int signal);

}  // namespace plyfail::python
