#pragma once
// Jobs dealt out to every worker at once, each worker on a thread of its
// own but the first, which runs on the calling thread.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace plyfail::design {

// Runs job(worker, i, first) for every i in [0, n) once, on every worker
// at once (`first`: the calling thread's, which shows the progress), until
// the jobs are done or one returns false.
template <class Worker, class Job>
void shareOut(std::vector<Worker>& workers, int n, Job&& job) {
  std::atomic<int> next{0};
  std::atomic<bool> halted{false};
  auto take = [&](Worker& w, bool first) {
    for (int i = next++; i < n && !halted.load(); i = next++) {
      if (!job(w, i, first)) halted = true;
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t used = std::min(workers.size(), static_cast<std::size_t>(std::max(n, 1)));
  for (std::size_t t = 1; t < used; ++t) helpers.emplace_back([&, t] { take(workers[t], false); });
  take(workers.front(), true);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace plyfail::design
