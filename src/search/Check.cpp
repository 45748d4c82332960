// The problem's check (checkProblem, search/Design.h): one check per rule,
// each naming the option that sets the wrong value.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "buckling/PlateBuckling.h"
#include "evaluation/Stiffness.h"
#include "search/CaseAnswers.h"
#include "search/Design.h"
#include "search/HalfPlies.h"
#include "stacks/Space.h"

namespace plyfail::design {

namespace {

using Reason = std::optional<std::string>;

// A stream drops trailing zeros, so 45 reads "45", where std::to_string would give "45.000000".
std::string text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Case by case, value by value: the first not finite, or a case all zeros.
Reason checkLoads(const Problem& p) {
  if (p.loadCases.empty()) return "--load: give at least one load case";
  for (std::size_t k = 0; k < p.loadCases.size(); ++k) {
    bool loaded = false;
    for (int c = 1; c <= 6; ++c) {
      // This test comes before the one for zero because a NaN compares unequal to 0 and would
      // otherwise count as a load.
      if (!std::isfinite(p.loadCases[k](c)))
        return "--load: load case " + std::to_string(k + 1) + " is not finite";
      loaded = loaded || p.loadCases[k](c) != 0.0f;
    }
    if (!loaded) return "--load: load case " + std::to_string(k + 1) + " is all zeros";
  }
  return std::nullopt;
}

Reason checkSafetyFactor(const Problem& p) {
  // Written as a negated comparison so that a NaN, for which every comparison is false, is refused
  // too; the same form recurs in the checks below.
  if (!(p.safetyFactor > 0.0) || !std::isfinite(p.safetyFactor))
    return "--safety-factor: the factor must be greater than 0";
  return std::nullopt;
}

// At most 64 angles (a position fits a byte of the half), each within the
// range and listed once.
Reason checkAngles(const Problem& p) {
  if (p.angles.empty()) return "--angles: give at least one angle";
  if (p.angles.size() > 64) return "--angles: at most 64 angles";
  for (std::size_t a = 0; a < p.angles.size(); ++a) {
    const float angle = p.angles[a];
    // The range is open at -90 because -90 and 90 are the same fibre direction, which would
    // otherwise be listed under two values.
    if (!(angle > -90.0f && angle <= 90.0f))
      return "--angles: " + text(angle) + " is outside -90 to 90 (give 90, not -90)";
    // Comparing with the earlier angles alone is enough to meet each pair once. Equality is exact,
    // and 0 and -0 count as the same angle.
    for (std::size_t b = 0; b < a; ++b) {
      if (p.angles[b] == angle) return "--angles: " + text(angle) + " is listed twice";
    }
  }
  return std::nullopt;
}

// A balanced stack pairs each angle but 0 and 90 with its opposite.
Reason checkBalance(const Problem& p) {
  if (!p.balanced) return std::nullopt;
  for (const float angle : p.angles) {
    // 0 is its own opposite, and the opposite of 90 would be -90, which checkAngles has already
    // refused.
    if (angle == 0.0f || angle == 90.0f) continue;
    bool found = false;
    for (const float other : p.angles) found = found || other == -angle;
    if (!found) return "--balanced: " + text(angle) + " is listed but " + text(-angle) + " is not";
  }
  return std::nullopt;
}

// Shared by two options, so the caller passes the name to show. With a valid n, half the count is
// a whole number of plies on each side of the mid-plane: 8 plies give halves of 4.
Reason checkPlies(const char* option, int n) {
  if (n < 2 || n > kMaxPlies || n % 2 != 0) {
    return std::string(option) + ": " + std::to_string(n) + " plies; give an even number from 2 to " +
           std::to_string(kMaxPlies) + " (the stack is symmetric)";
  }
  return std::nullopt;
}

Reason checkPlyCounts(const Problem& p) {
  // The limit is checked even when an exact count is given, so a wrong --max-plies is reported
  // first.
  if (auto wrong = checkPlies("--max-plies", p.maxPlies)) return wrong;
  if (p.exactPlies) return checkPlies("--plies", *p.exactPlies);
  return std::nullopt;
}

Reason checkMaxRun(const Problem& p) {
  if (p.maxRun && *p.maxRun < 2)
    return "--max-run: at least 2 (the two plies that meet at the mid-plane are always alike)";
  return std::nullopt;
}

// A percentage that some ply count of the search can give every angle.
Reason checkMinShare(const Problem& p) {
  if (!p.minShare) return std::nullopt;
  if (!(*p.minShare >= 0.0 && *p.minShare <= 100.0)) return "--min-share: a percentage from 0 to 100";
  // The rules and the range are built from the angles and ply counts, which the earlier checks
  // have accepted by now. One ply count that works is enough: with three angles, a share of 40 %
  // would need 120 % of the plies, so no count does.
  const Rules rules(p);
  const HalfPlyRange range = searchedHalfPlies(p);
  bool possible = false;
  for (int halfPlies = range.first; halfPlies <= range.last && !possible; ++halfPlies)
    possible = rules.countsPossible(halfPlies);
  if (possible) return std::nullopt;
  std::ostringstream out;
  // The range counts half stacks, so its end is doubled to give plies.
  out << "--min-share: no stack of " << (p.exactPlies ? "" : "at most ") << 2 * range.last
      << " plies gives each of the " << p.angles.size() << " angles " << *p.minShare << " % of its plies"
      << (p.balanced ? " and is balanced" : "");
  return out.str();
}

Reason checkSurface(const Problem& p) {
  for (const float angle : p.surface) {
    // The match is exact, so a surface angle must equal a listed one as a float. An empty surface
    // list passes.
    if (std::find(p.angles.begin(), p.angles.end(), angle) == p.angles.end())
      return "--surface: " + text(angle) + " is not one of the angles (--angles)";
  }
  return std::nullopt;
}

Reason checkDisorientation(const Problem& p) {
  if (p.disorientation && !(*p.disorientation >= 0.0 && *p.disorientation <= 90.0))
    return "--disorientation: give degrees from 0 to 90 (two fibre directions differ by 90 at most)";
  return std::nullopt;
}

Reason checkStiffnessValues(const Problem& p) {
  const Problem::MinStiffness& m = p.minStiffness;
  // A stiffness left unset sets no requirement and is skipped.
  for (const std::optional<double>& v : {m.Ex, m.Ey, m.Gxy, m.D11, m.D22, m.D66}) {
    if (v && !(*v > 0.0 && std::isfinite(*v)))
      return "--min-stiffness: every stiffness must be positive and finite";
  }
  return std::nullopt;
}

// Positive sides, in an aspect ratio that plate buckling solves.
Reason checkPlate(const Problem& p) {
  if (!p.plate) return std::nullopt;
  const buckling::PlateSize& plate = *p.plate;
  if (!(plate.a > 0.0 && plate.b > 0.0 && std::isfinite(plate.a) && std::isfinite(plate.b)))
    return "--plate: the sides must be positive";
  // Asked only after both sides are known to be positive and finite, so the ratio never divides by
  // zero.
  if (!buckling::aspectRatioServed(plate)) {
    const std::string most = text(static_cast<float>(buckling::kMaxAspectRatio));
    return "--plate: a/b = " + text(static_cast<float>(plate.a / plate.b)) +
           " is beyond what plate buckling solves (a/b from 1/" + most + " to " + most + ")";
  }
  return std::nullopt;
}

Reason checkMaxCoupling(const Problem& p) {
  if (p.maxCoupling && !(*p.maxCoupling >= 0.0 && std::isfinite(*p.maxCoupling)))
    return "--max-coupling: give a ratio of 0 or more";
  return std::nullopt;
}

Reason checkMaterial(const Problem& p) {
  // Materials are numbered from 1, so 0 is refused as well.
  if (p.material < 1 || p.material > p.environment.materialCount)
    return "--material: " + std::to_string(p.material) + " is not a material of PROPERTY (1 to " +
           std::to_string(p.environment.materialCount) + ")";
  return std::nullopt;
}

// A requirement that no stack of the search can meet, however long it
// searches: above the proven most of that stiffness (stiffnessCeiling),
// with an allowance for the rounding of the stiffness sums.
Reason stiffnessBeyondReach(const Problem& p) {
  const Problem::MinStiffness& m = p.minStiffness;
  if (!m.any()) return std::nullopt;
  const StiffnessCeiling c = stiffnessCeiling(p);
  // Each row refers to the optional inside p rather than copying it, which holds because p
  // outlives the table.
  const struct {
    const char* name;
    const std::optional<double>& wanted;
    double most, angle;
    bool bending;
  } each[] = {
      {"Ex", m.Ex, c.most.Ex, c.angle.Ex, false},     {"Ey", m.Ey, c.most.Ey, c.angle.Ey, false},
      {"Gxy", m.Gxy, c.most.Gxy, c.angle.Gxy, false}, {"D11", m.D11, c.most.D11, c.angle.D11, true},
      {"D22", m.D22, c.most.D22, c.angle.D22, true},  {"D66", m.D66, c.most.D66, c.angle.D66, true},
  };
  for (const auto& s : each) {
    // The allowance is one part in ten thousand: with a ceiling of 100, a requirement of 100.005
    // goes on to the search and 100.02 is refused here.
    if (!s.wanted || !(*s.wanted > s.most * (1.0 + 1e-4))) continue;
    std::ostringstream out;
    out << "--min-stiffness: " << s.name << " = " << *s.wanted
        << " is beyond every stack of the search: " << s.name << " is at most " << s.most << " (";
    // Bending stiffness grows with thickness, so its ceiling belongs to a ply count, which the
    // reason names; the in-plane moduli are averages over the thickness and hold for any count.
    if (s.bending) {
      out << c.plies << " plies, all at " << s.angle;
    } else {
      out << "every ply at " << s.angle << ", for any count";
    }
    out << ")";
    return out.str();
  }
  return std::nullopt;
}

// Every check of the problem but the cases' answers, which come last, in
// the order that decides the reason given when several are wrong.
Reason checkRules(const Problem& p) {
  using Check = Reason (*)(const Problem&);
  // The order also matters to the checks themselves: the minimum share needs valid angles and ply
  // counts, and the stiffness ceiling after the loop needs a valid material. The first reason
  // found ends the loop.
  for (const Check check :
       std::initializer_list<Check>{checkLoads, checkSafetyFactor, checkAngles, checkBalance, checkPlyCounts,
                                    checkMaxRun, checkMinShare, checkSurface, checkDisorientation,
                                    checkStiffnessValues, checkPlate, checkMaxCoupling, checkMaterial}) {
    if (auto wrong = check(p)) return wrong;
  }
  return stiffnessBeyondReach(p);
}

}  // namespace

// The load cases are tried last because that runs one analysis for each pair of angle and case, up
// to 12 for 4 angles and 3 cases, on inputs that the rules must have accepted first.
std::optional<std::string> checkProblem(const Problem& p) {
  if (auto wrong = checkRules(p)) return wrong;
  return unanswerableCase(p);
}

// An infinite time limit passes, while a NaN is refused.
std::optional<std::string> checkControl(const SearchControl& c) {
  if (c.top < 1) return "--top: at least 1";
  if (c.threads < 1) return "--threads: at least 1";
  if (!(c.timeLimit > 0.0)) return "--time-limit: more than 0 seconds";
  return std::nullopt;
}

// The control values are checked between the two halves of checkProblem, so a wrong thread count
// or time limit is reported before any analysis runs.
std::optional<std::string> checkSearch(const Problem& p, const SearchControl& c) {
  if (auto wrong = checkRules(p)) return wrong;
  if (auto wrong = checkControl(c)) return wrong;
  return unanswerableCase(p);
}

}  // namespace plyfail::design
