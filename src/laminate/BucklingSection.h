#pragma once
// The buckling section of plyfail-laminate's report: the laminate as a
// simply supported plate under the membrane part (Nxx, Nyy, Nxy) of the
// reference load (solved by buckling/PlateBuckling.h), and how it is
// printed and tabled.

#include <ostream>
#include <string>

#include "buckling/PlateBuckling.h"
#include "laminate/Report.h"
#include "wording/Language.h"

namespace plyfail::laminate {

struct BucklingSection {
  buckling::PlateSize plate;
  buckling::InPlaneLoad load;
  buckling::BucklingResult result;
  // The stack is not symmetric (B is more than rounding); buckling ignores B.
  bool coupled = false;
};

// The buckling of the intact laminate of `report` (its abd) under the
// membrane resultants of its reference load; the report must be loaded.
[[nodiscard]] BucklingSection bucklingSection(const Report& report, const buckling::PlateSize& plate);
// The same for the laminate stiffness `abd` under the given resultants.
[[nodiscard]] BucklingSection bucklingSection(const Matrix6& abd, const buckling::PlateSize& plate,
                                              const buckling::InPlaneLoad& load);

// The report's section on it, numbered after the load's.
void writeBucklingSection(std::ostream& out, const BucklingSection& buckling, wording::Language language);

// The table's columns: their names, and their values (the same on every
// row): buckling_factor (empty: no buckling), buckling_error (the estimate
// of its error, 0 for the closed form), buckling_method (closed-form or
// splines), buckling_m and buckling_n (the mode's half-waves, closed form
// only), buckling_degree, buckling_elements_x, buckling_elements_y and
// buckling_unknowns (the finest spline basis, splines only).
std::string bucklingSectionHeadings();
std::string bucklingSectionColumns(const BucklingSection& buckling);

}  // namespace plyfail::laminate
