/*
 * Builds pandas DataFrames either from a dict of columns or by letting read_csv parse CSV text
 * held in memory; both paths get pandas through one helper.
 */
#include "Frames.h"

#include <stdexcept>

namespace plyfail::python {

namespace {

py::module_ pandas() {
  try {
    return py::module_::import("pandas");
  } catch (py::error_already_set& error) {
    // ImportError includes ModuleNotFoundError; other exceptions raised while pandas loads pass on
    // unchanged, without the installation hint.
    if (!error.matches(PyExc_ImportError)) throw;
    PyErr_SetString(PyExc_ImportError,
                    (std::string("to_pandas() needs pandas, which this Python cannot import (on Debian: "
                                 "apt-get install python3-pandas): ") +
                     error.what())
                        .c_str());
    throw py::error_already_set();
  }
}

}  // namespace

py::object dataFrame(const py::dict& columns) { return pandas().attr("DataFrame")(columns); }

py::object dataFrameFromCsv(const std::string& csv) {
  const py::module_ frames = pandas();
  const py::object text = py::module_::import("io").attr("StringIO")(csv);
  return frames.attr("read_csv")(text, py::arg("comment") = "#");
}

}  // namespace plyfail::python
