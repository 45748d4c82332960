#pragma once
// The words of the design's text report, in Spanish and in English, and
// the filling of their "{}" places.

#include <initializer_list>
#include <string>
#include <string_view>

#include "wording/Language.h"

namespace plyfail::design {

struct ReportWords {
  const char* material;
  const char* criterion;
  const char* angles;
  const char* balanced;
  const char* minShare;
  const char* maxRun;
  const char* surface;
  const char* pairs;
  const char* disorientation;
  const char* maxCoupling;
  const char* symmetric;
  const char* requirement;
  const char* loadCase;
  const char* byCounts;
  const char* ranked;
  const char* none;
  const char* noneStrongest;
  const char* emptySpace;
  const char* timeLimit;
  const char* interrupted;
  const char* bestSoFar;
  const char* analyses;
  const char* combinations;
  const char* plies;
  const char* reserve;
  const char* governs;
  const char* carriesNot;
  const char* coupling;
  const char* smallestOrder;
  const char* bestOrderFound;
};

[[nodiscard]] const ReportWords& reportWords(wording::Language language);

// Replaces each "{}" of `pattern` by the next value.
[[nodiscard]] std::string fill(std::string_view pattern, std::initializer_list<std::string> values);

}  // namespace plyfail::design
