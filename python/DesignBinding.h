#pragma once
// plyfail.design() and plyfail.merge_design(): the layup search of
// plyfail-design, whole or in parts, on a material given in Python.

#include <pybind11/pybind11.h>

namespace plyfail::python {

// Adds design(), merge_design() and their result classes to the module.
void bindDesign(pybind11::module_& module);

}  // namespace plyfail::python
