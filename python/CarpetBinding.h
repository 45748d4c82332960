#pragma once
// plyfail.carpet(): the carpet plot's numbers, as plyfail-laminate --carpet
// computes them.

#include <pybind11/pybind11.h>

namespace plyfail::python {

// Adds carpet() and its result class to the module.
void bindCarpet(pybind11::module_& module);

}  // namespace plyfail::python
