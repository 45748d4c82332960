#pragma once
// Tables as pandas DataFrames (to_pandas()). pandas is imported when a
// table is asked for, so that the module needs only NumPy otherwise.

#include <pybind11/pybind11.h>

#include <string>

namespace plyfail::python {

namespace py = pybind11;

// pandas.DataFrame(columns): a dict of equally long columns, in order.
py::object dataFrame(const py::dict& columns);

// The DataFrame of a program's CSV table, read as pandas.read_csv reads
// the file: the same column names, values and empty fields (NaN); lines
// starting with # are comments.
py::object dataFrameFromCsv(const std::string& csv);

}  // namespace plyfail::python
