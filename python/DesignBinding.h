#pragma once
// plyfail.design(): the layup search of plyfail-design on a material given
// in Python.

#include <pybind11/pybind11.h>

namespace plyfail::python {

// Adds design() and its result classes to the module.
void bindDesign(pybind11::module_& module);

}  // namespace plyfail::python
