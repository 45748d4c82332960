/*
 * Runs a long computation on a worker thread while the calling thread alternates between polling
 * Python's signal handlers and sleeping on a condition variable, and joins the worker before it
 * raises anything.
 */
#include "Interrupts.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <exception>
#include <mutex>
#include <thread>

namespace plyfail::python {

namespace {

std::atomic<int> signalForNextPoll{0};

// Whether a Python signal handler raised, with the GIL held.
bool handlerRaised() {
  if (const int signal = signalForNextPoll.exchange(0); signal != 0) std::raise(signal);
  return PyErr_CheckSignals() != 0;
}

}  // namespace

void signalAtNextPoll(int signal) { signalForNextPoll.store(signal); }

void runInterruptibly(const std::function<void()>& work, std::atomic<int>& stop) {
  std::exception_ptr failure;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool interrupted = false;
  {
    py::gil_scoped_release released;
    std::thread worker([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      done = true;
      finished.notify_all();
    });
    std::unique_lock lock(mutex);
    while (!done) {
      if (!interrupted) {
        // Dropped while waiting for the GIL so that the worker can set done meanwhile; the
        // predicate of wait_for then sees it without sleeping.
        lock.unlock();
        {
          py::gil_scoped_acquire gil;
          interrupted = handlerRaised();
        }
        if (interrupted) stop.store(SIGINT);
        lock.lock();
      }
      finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; });
    }
    lock.unlock();
    worker.join();
  }
  // Raised only here, where the GIL is held again, as error_already_set needs. An interrupt takes
  // precedence over what work threw.
  if (interrupted) throw py::error_already_set();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace plyfail::python
