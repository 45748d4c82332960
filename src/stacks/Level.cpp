// A level's chunks: how many, and the first plies of each.
#include "stacks/Level.h"

namespace plyfail::design {

// The chunk count is a power of the angle count, the first to reach wantedChunks unless the half
// runs out of plies: 4 angles and 10 wanted give 2 plies and 16 chunks.
Level::Level(const Rules& rules, int halfPlies, int wantedChunks)
    : rules_(rules), halfPlies_(halfPlies), prefix_(0), chunkCount_(1) {
  while (prefix_ < halfPlies_ && chunkCount_ < wantedChunks) {
    ++prefix_;
    chunkCount_ *= rules_.angleCount();
  }
}

Half Level::chunkPrefix(int c) const {
  Half half;
  half.size = prefix_;
  // The last ply takes the lowest digit, so rising c follows the order of halves: with 4 angles
  // and 2 plies, c = 7 gives positions 1, 3.
  for (int k = prefix_ - 1; k >= 0; --k) {
    half.angle[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c % rules_.angleCount());
    c /= rules_.angleCount();
  }
  return half;
}

bool Level::placePrefix(int c, Half& half, std::array<int, 64>& counts, int& run) const {
  const Half prefix = chunkPrefix(c);
  half.angle = prefix.angle;
  for (int k = 0; k < prefix_; ++k) {
    const int a = half.angle[static_cast<std::size_t>(k)];
    // The run left here is carried into extend, so one that crosses the chunk's edge is counted
    // whole.
    run = k > 0 && half.angle[static_cast<std::size_t>(k - 1)] == a ? run + 1 : 1;
    if (!rules_.runAllowed(run)) return false;
    ++counts[static_cast<std::size_t>(a)];
    half.size = k + 1;
    if (!rules_.placeAllowed(half, k)) return false;
    if (!rules_.completable(std::span<const int>(counts.data(), rules_.angleCount()), k + 1, halfPlies_))
      return false;
  }
  return true;
}

}  // namespace plyfail::design
