#pragma once
// plyfail.buckling(): the buckling factor of a laminate as a simply
// supported plate, and the Buckling result that laminate_report() also
// gives.

#include <pybind11/pybind11.h>

#include <optional>

#include "buckling/PlateBuckling.h"

namespace plyfail::python {

// Adds buckling() and the Buckling class to the module.
void bindBuckling(pybind11::module_& module);

// The plate of a `plate` argument: a pair (a, b) of positive sides; None or
// absent gives none. TypeError or ValueError naming `argument`.
[[nodiscard]] std::optional<buckling::PlateSize> plateArgument(const char* argument, pybind11::handle value);

}  // namespace plyfail::python
