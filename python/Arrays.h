#pragma once
// NumPy arrays filled from C++ containers, one value per element.

#include <pybind11/numpy.h>

#include <cstddef>
#include <limits>

namespace plyfail::python {

namespace py = pybind11;

// Where a result has no value: no failure, no load.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A one-dimensional array of `items.size()` values, value(item) each.
template <class T, class Items, class Value>
py::array_t<T> column(const Items& items, Value value) {
  py::array_t<T> array(static_cast<py::ssize_t>(items.size()));
  T* out = array.mutable_data();
  std::size_t i = 0;
  for (const auto& item : items) out[i++] = static_cast<T>(value(item));
  return array;
}

}  // namespace plyfail::python
