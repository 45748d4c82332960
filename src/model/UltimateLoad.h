#pragma once
// The ultimate load of a failure history: the largest load factor, in
// magnitude, at which a ply fails under load. Only failures under load
// count: a load-drop record holds what the weakened laminate carries at the
// deformation it had reached, which can exceed every failure load, and a
// failure under temperature and moisture alone has no load. By magnitude,
// as the criteria compare the factors that compete for the next failure
// (Tsai-Wu's root is negative when the temperature and moisture alone have
// already reached the envelope). Every program and the module take the
// ultimate load by this one rule: plyfail-plot, plyfail-envelope, the
// margins of plyfail-laminate, the factors of plyfail-design and the
// module's analyse().

#include <cmath>

namespace plyfail {

template <class Real>
class UltimateLoad {
 public:
  // A ply has failed under load at `factor`. True when that failure is the
  // ultimate one so far: the first, or one larger in magnitude than every
  // earlier failure (on a tie the earlier one stays).
  bool offer(Real factor) {
    if (found_ && !(std::fabs(factor) > std::fabs(largest_))) return false;
    found_ = true;
    largest_ = factor;
    return true;
  }

 private:
  bool found_ = false;
  Real largest_ = 0;
};

}  // namespace plyfail
