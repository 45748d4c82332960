#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "buckling/PlateBuckling.h"
#include "datafiles/FileReaders.h"
#include "datafiles/FileWriters.h"
#include "driver/Analysis.h"
#include "evaluation/Evaluate.h"
#include "evaluation/Stiffness.h"
#include "model/Angles.h"
#include "model/PhysicalChecks.h"
#include "search/Design.h"
#include "stacks/Space.h"

namespace plyfail::design {

namespace {

std::string text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::optional<std::string> checkPlies(const char* option, int n) {
  if (n < 2 || n > kMaxPlies || n % 2 != 0) {
    return std::string(option) + ": " + std::to_string(n) + " plies; give an even number from 2 to " +
           std::to_string(kMaxPlies) + " (the stack is symmetric)";
  }
  return std::nullopt;
}

// The first load case that the analysis cannot answer in single precision,
// found on the stacks [a]s of each listed angle: with two plies they are
// the thinnest and so the most stressed of the search (a stress grows as
// the inverse of the thickness, or of its square under a moment), and all
// their plies fail in one step. A case they answer can still overflow on
// some thicker, partly failed stack; the listed laminates are checked
// again after the search.
std::optional<std::string> unanswerableCase(const Problem& p) {
  const auto work = std::make_unique<AnalysisState>();
  for (const float angle : p.angles) {
    for (std::size_t k = 0; k < p.loadCases.size(); ++k) {
      AnalysisState& s = *work;
      s = p.environment;
      s.symmetricFlag = 'Y';
      s.plyCount = 2;
      for (const int ply : {1, 2}) {
        s.plies.material(ply) = p.material;
        s.plies.angleDegrees(ply) = angle;
        s.plies.angleRadians(ply) = degreesToRadians(angle);
      }
      s.totalThickness = stackThickness(s.plyCount, s.plies.material, s.materials.thickness);
      s.load = p.loadCases[k];
      CaseFactors factors;
      FactorSink sink(factors, false);
      (void)runAnalysis(s, sink, nullptr);
      if (!factorsAnswered(factors))
        return "--load: load case " + std::to_string(k + 1) + ": " + kNoFiniteFailure;
    }
  }
  return std::nullopt;
}

// A requirement that no stack of the search can meet, however long it
// searches: above the proven most of that stiffness (stiffnessCeiling),
// with a margin for the rounding of the stiffness sums.
std::optional<std::string> stiffnessBeyondReach(const Problem& p) {
  const Problem::MinStiffness& m = p.minStiffness;
  if (!m.any()) return std::nullopt;
  const StiffnessCeiling c = stiffnessCeiling(p);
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
    if (!s.wanted || !(*s.wanted > s.most * (1.0 + 1e-4))) continue;
    std::ostringstream out;
    out << "--min-stiffness: " << s.name << " = " << *s.wanted
        << " is beyond every stack of the search: " << s.name << " is at most " << s.most << " (";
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

}  // namespace

std::optional<std::string> unansweredCase(const Result& result) {
  for (const Laminate& l : result.laminates) {
    for (std::size_t k = 0; k < l.cases.size(); ++k) {
      if (!factorsAnswered(l.cases[k]))
        return "--load: load case " + std::to_string(k + 1) + ": " + kNoFiniteFailure;
    }
  }
  return std::nullopt;
}

float storedAngle(float degrees) {
  // Through the very records that LAMINATE holds and the reader that takes
  // them back: the angle the analysis of the written file will use.
  PlyInts material;
  PlyReals angles;
  material(1) = 1;
  angles(1) = degrees;
  std::ostringstream content;
  FreeFormWriter records(content, LineEnding::CRLF);
  writeStackFile(records, content, 'Y', 1, material, angles);
  std::istringstream in(content.str());
  LineChannel channel(in, kDataFileUnit, "LAMINATE");
  FreeFormReader reader(channel);
  int plyCount = 0;
  PlyReals radians;
  char flag = ' ';
  const FileOutcome outcome = readStackFile(reader, 1, plyCount, material, angles, radians, flag);
  return outcome == FileOutcome::Used ? angles(1) : degrees;
}

namespace {

// Every check of the problem but the cases' answers, which come last.
std::optional<std::string> checkRules(const Problem& p) {
  if (p.loadCases.empty()) return "--load: give at least one load case";
  for (std::size_t k = 0; k < p.loadCases.size(); ++k) {
    bool loaded = false;
    for (int c = 1; c <= 6; ++c) {
      if (!std::isfinite(p.loadCases[k](c)))
        return "--load: load case " + std::to_string(k + 1) + " is not finite";
      loaded = loaded || p.loadCases[k](c) != 0.0f;
    }
    if (!loaded) return "--load: load case " + std::to_string(k + 1) + " is all zeros";
  }
  if (!(p.safetyFactor > 0.0) || !std::isfinite(p.safetyFactor))
    return "--safety-factor: the factor must be greater than 0";
  if (p.angles.empty()) return "--angles: give at least one angle";
  if (p.angles.size() > 64) return "--angles: at most 64 angles";
  for (std::size_t a = 0; a < p.angles.size(); ++a) {
    const float angle = p.angles[a];
    if (!(angle > -90.0f && angle <= 90.0f))
      return "--angles: " + text(angle) + " is outside -90 to 90 (give 90, not -90)";
    for (std::size_t b = 0; b < a; ++b) {
      if (p.angles[b] == angle) return "--angles: " + text(angle) + " is listed twice";
    }
  }
  if (p.balanced) {
    for (const float angle : p.angles) {
      if (angle == 0.0f || angle == 90.0f) continue;
      bool found = false;
      for (const float other : p.angles) found = found || other == -angle;
      if (!found) return "--balanced: " + text(angle) + " is listed but " + text(-angle) + " is not";
    }
  }
  if (auto wrong = checkPlies("--max-plies", p.maxPlies)) return wrong;
  if (p.exactPlies) {
    if (auto wrong = checkPlies("--plies", *p.exactPlies)) return wrong;
  }
  if (p.maxRun && *p.maxRun < 2)
    return "--max-run: at least 2 (the two plies that meet at the mid-plane are always alike)";
  if (p.minShare) {
    if (!(*p.minShare >= 0.0 && *p.minShare <= 100.0)) return "--min-share: a percentage from 0 to 100";
    const Rules rules(p);
    const int first = p.exactPlies ? *p.exactPlies / 2 : 1;
    const int last = p.exactPlies ? *p.exactPlies / 2 : p.maxPlies / 2;
    bool possible = false;
    for (int size = first; size <= last && !possible; ++size) possible = rules.countsPossible(size);
    if (!possible) {
      std::ostringstream out;
      out << "--min-share: no stack of " << (p.exactPlies ? "" : "at most ") << 2 * last
          << " plies gives each of the " << p.angles.size() << " angles " << *p.minShare << " % of its plies"
          << (p.balanced ? " and is balanced" : "");
      return out.str();
    }
  }
  for (const float angle : p.surface) {
    if (std::find(p.angles.begin(), p.angles.end(), angle) == p.angles.end())
      return "--surface: " + text(angle) + " is not one of the angles (--angles)";
  }
  if (p.disorientation && !(*p.disorientation >= 0.0 && *p.disorientation <= 90.0))
    return "--disorientation: give degrees from 0 to 90 (two fibre directions differ by 90 at most)";
  const Problem::MinStiffness& m = p.minStiffness;
  for (const std::optional<double>& v : {m.Ex, m.Ey, m.Gxy, m.D11, m.D22, m.D66}) {
    if (v && !(*v > 0.0 && std::isfinite(*v)))
      return "--min-stiffness: every stiffness must be positive and finite";
  }
  if (p.plate &&
      !(p.plate->a > 0.0 && p.plate->b > 0.0 && std::isfinite(p.plate->a) && std::isfinite(p.plate->b)))
    return "--plate: the sides must be positive";
  if (p.plate && !buckling::aspectRatioServed(*p.plate))
    return "--plate: a/b = " + text(static_cast<float>(p.plate->a / p.plate->b)) +
           " is beyond what plate buckling solves (a/b from 1/" +
           text(static_cast<float>(buckling::kMaxAspectRatio)) + " to " +
           text(static_cast<float>(buckling::kMaxAspectRatio)) + ")";
  if (p.maxCoupling && !(*p.maxCoupling >= 0.0 && std::isfinite(*p.maxCoupling)))
    return "--max-coupling: give a ratio of 0 or more";
  if (p.material < 1 || p.material > p.environment.materialCount)
    return "--material: " + std::to_string(p.material) + " is not a material of PROPERTY (1 to " +
           std::to_string(p.environment.materialCount) + ")";
  return stiffnessBeyondReach(p);
}

}  // namespace

std::optional<std::string> checkProblem(const Problem& p) {
  if (auto wrong = checkRules(p)) return wrong;
  return unanswerableCase(p);
}

std::optional<std::string> checkControl(const SearchControl& c) {
  if (c.top < 1) return "--top: at least 1";
  if (c.threads < 1) return "--threads: at least 1";
  if (!(c.timeLimit > 0.0)) return "--time-limit: more than 0 seconds";
  return std::nullopt;
}

std::optional<std::string> checkSearch(const Problem& p, const SearchControl& c) {
  if (auto wrong = checkRules(p)) return wrong;
  if (auto wrong = checkControl(c)) return wrong;
  return unanswerableCase(p);
}

}  // namespace plyfail::design
