// Where the search of a ply count stands, for the progress display: the
// share settled, the best reserve so far, the rate and the time left.

#include <algorithm>

#include "search/LevelSearch.h"

namespace plyfail::design {

void LevelSearch::report(double now) {
  Progress progress;
  progress.plies = 2 * halfPlies_;
  progress.done = shared_.settled.load();
  progress.total = total_;
  if (total_ > 0.0) {
    progress.settled = std::min(progress.done / total_, 1.0);
  } else {
    progress.settled = chunks_ == 0 ? 1.0 : static_cast<double>(shared_.chunksDone.load()) / chunks_;
  }
  progress.bestReserve = shared_.bestReserve.load();
  progress.seconds = now;
  const double levelSeconds = now - shared_.levelStart;
  if (levelSeconds > 0.0) progress.rate = progress.done / levelSeconds;
  if (total_ >= 0.0 && progress.rate > 0.0)
    progress.secondsLeft = std::max(0.0, total_ - progress.done) / progress.rate;
  control_.progress(progress);
}

}  // namespace plyfail::design
