#pragma once
// How the search ranks the stacks of a ply count: a stack as far as its
// analyses went, the order of two of them, and the list of the best.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "stacks/Space.h"

namespace plyfail::design {

// A stack of the level being searched, as far as its analyses went.
struct Entry {
  Half half;
  bool carries = true;
  double reserve = std::numeric_limits<double>::infinity();
};

// The ranking: stacks that carry every case first, then the larger
// reserve factor, then the order of the list of angles, bottom ply first.
inline bool ranksBefore(const Entry& a, const Entry& b) {
  if (a.carries != b.carries) return a.carries;
  if (a.reserve != b.reserve) return a.reserve > b.reserve;
  return a.half < b.half;
}

// The best `places` entries offered so far, best first.
class TopList {
 public:
  explicit TopList(int places) : places_(static_cast<std::size_t>(places)) {}
  [[nodiscard]] bool full() const { return entries_.size() >= places_; }
  [[nodiscard]] const Entry& last() const { return entries_.back(); }
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  // A stack offered again (from another list that holds it) is kept once.
  void offer(const Entry& e) {
    if (full() && !ranksBefore(e, last())) return;
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), e, ranksBefore);
    if (at != entries_.begin() && (at - 1)->half == e.half) return;
    entries_.insert(at, e);
    if (entries_.size() > places_) entries_.pop_back();
  }
  void offerAll(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) offer(e);
  }

 private:
  std::size_t places_;
  std::vector<Entry> entries_;
};

}  // namespace plyfail::design
