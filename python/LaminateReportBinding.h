#pragma once
// plyfail.laminate_report(): what plyfail-laminate prints about a laminate,
// computed by the same report, as NumPy arrays.

#include <pybind11/pybind11.h>

namespace plyfail::python {

// Adds laminate_report() and its result classes to the module.
void bindLaminateReport(pybind11::module_& module);

}  // namespace plyfail::python
