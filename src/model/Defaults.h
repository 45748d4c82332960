#pragma once
// What the programs take when an option is not given, and the module when
// an argument is not: one place, so that a program and the module given
// the same nothing compute the same thing. Each option's help states its
// default from here; the module's docstrings state them too, and the
// module's tests check those against the programs' help.

#include <array>
#include <string_view>
#include <thread>

#include "model/AnalysisState.h"

namespace plyfail::defaults {

// Every companion and the module.
// The threads of a search or an envelope: the processor's cores, or 1 where
// the system does not say how many it has.
[[nodiscard]] inline int threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}
inline constexpr int kCriterion = TSAI_WU;
inline constexpr std::string_view kCriterionWord = "tsai-wu";
inline constexpr PuckSlopes kPuckSlopes{};  // Puck's slopes for glass fibres
inline constexpr int kMaterial = 1;         // the material of a stack given on the command line

// plyfail-envelope and envelope().
inline constexpr int kDirections = 360;
inline constexpr std::string_view kPlaneX = "Nxx", kPlaneY = "Nyy";

// plyfail-design and design(); the safety factor plyfail-laminate's and
// margins()'s too.
inline constexpr double kSafetyFactor = 1.0;
inline constexpr std::string_view kRequirementWord = "first-ply";
inline constexpr std::array<double, 4> kAngles = {0, 45, -45, 90};
inline constexpr int kMaxPliesSearched = kMaxPlies;
inline constexpr int kTop = 5;            // laminates listed
inline constexpr double kTimeLimit = 60;  // seconds of search

}  // namespace plyfail::defaults
