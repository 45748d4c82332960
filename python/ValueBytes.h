#pragma once
// The module's value objects and results as bytes: what pickling one writes
// and reads back, and what == compares, so that an object that crossed to
// another process (a multiprocessing pool, a Dask worker) is equal to the
// one sent.
//
// A type is written member by member: a trivially copyable one as its
// bytes; a vector, an optional, a string, a shared pointer to a value as
// their contents; any other struct through a `members(archive, value)`
// function found beside it, which names its members once for writing and
// reading alike:
//
//   template <class Archive, ValueOf<AnalysisOutcome> Self>
//   void members(Archive& a, Self& o) { a(o.records, o.ending, o.firstFactor); }
//
// (Self is the type, const when written.)
//
// bindValue(class_) then gives the Python class pickling and ==. The bytes
// are of this build of the module: a pickle goes between processes that
// import the same module, as a pool's or a cluster's workers do.

#include <pybind11/pybind11.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Inputs.h"

namespace plyfail::python {

namespace py = pybind11;

// Self is T or const T: a `members` function's second parameter.
template <class Self, class T>
concept ValueOf = std::same_as<std::remove_const_t<Self>, T>;

class ByteWriter {
 public:
  template <class... T>
  void operator()(const T&... values) {
    (write(values), ...);
  }
  std::string& bytes() { return bytes_; }

 private:
  template <class T>
  void write(const T& value) {
    if constexpr (requires { members(*this, value); }) {
      members(*this, value);
    } else if constexpr (std::is_trivially_copyable_v<T>) {
      bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    } else {
      writeContainer(value);
    }
  }
  template <class T>
  void writeContainer(const std::vector<T>& values) {
    write(values.size());
    for (const T& value : values) write(value);
  }
  template <class T>
  void writeContainer(const std::optional<T>& value) {
    write(value.has_value());
    if (value) write(*value);
  }
  template <class T>
  void writeContainer(const std::shared_ptr<T>& value) {
    write(*value);
  }
  void writeContainer(const std::string& text) {
    write(text.size());
    bytes_ += text;
  }

  std::string bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  template <class... T>
  void operator()(T&... values) {
    (read(values), ...);
  }
  bool finished() const { return bytes_.empty(); }

 private:
  template <class T>
  void read(T& value) {
    if constexpr (requires { members(*this, value); }) {
      members(*this, value);
    } else if constexpr (std::is_trivially_copyable_v<T>) {
      std::memcpy(static_cast<void*>(&value), take(sizeof value), sizeof value);
    } else {
      readContainer(value);
    }
  }
  template <class T>
  void readContainer(std::vector<T>& values) {
    std::size_t size = 0;
    read(size);
    if (size > bytes_.size()) truncated();
    values.resize(size);
    for (T& value : values) read(value);
  }
  template <class T>
  void readContainer(std::optional<T>& value) {
    bool present = false;
    read(present);
    value.reset();
    if (present) read(value.emplace());
  }
  template <class T>
  void readContainer(std::shared_ptr<T>& value) {
    auto fresh = std::make_shared<std::remove_const_t<T>>();
    read(*fresh);
    value = std::move(fresh);
  }
  void readContainer(std::string& text) {
    std::size_t size = 0;
    read(size);
    text.assign(take(size), size);
  }
  const char* take(std::size_t size) {
    if (size > bytes_.size()) truncated();
    const char* data = bytes_.data();
    bytes_.remove_prefix(size);
    return data;
  }
  [[noreturn]] static void truncated() {
    throw std::invalid_argument("not the pickled state of this plyfail object (too short)");
  }

  std::string_view bytes_;
};

// A Laminate, which every result that can be analysed further holds.
template <class Archive, ValueOf<LaminateData> Self>
void members(Archive& a, Self& l) {
  a(l.materials, l.input);
}

template <class T>
std::string valueBytes(const T& value) {
  ByteWriter writer;
  writer(value);
  return std::move(writer.bytes());
}

template <class T>
T valueFromBytes(std::string_view bytes) {
  T value{};
  ByteReader reader(bytes);
  reader(value);
  if (!reader.finished())
    throw std::invalid_argument("not the pickled state of this plyfail object (too long)");
  return value;
}

// A pickle's state: the bytes and their FNV-1a hash. The bytes are read
// back member by member, and their counts and enumerations index the
// analysis's arrays and switches: one changed byte (a damaged file, a cut
// transfer) would make an object that crashes the interpreter when used (a
// ply count past the arrays, a criterion that does not exist). The hash
// refuses every state that this build did not write as it stands. (A state
// forged to match is no concern of ours: unpickling runs whatever a pickle
// names, as Python warns.)
inline std::uint64_t stateHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

template <class T>
std::string pickledState(const T& value) {
  std::string bytes = valueBytes(value);
  const std::uint64_t hash = stateHash(bytes);
  bytes.append(reinterpret_cast<const char*>(&hash), sizeof hash);
  return bytes;
}

template <class T>
T valueFromState(std::string_view state) {
  std::uint64_t hash = 0;
  if (state.size() < sizeof hash)
    throw std::invalid_argument("not the pickled state of this plyfail object (too short)");
  const std::string_view bytes = state.substr(0, state.size() - sizeof hash);
  std::memcpy(&hash, state.data() + bytes.size(), sizeof hash);
  if (hash != stateHash(bytes))
    throw std::invalid_argument("not the pickled state of this plyfail object (its bytes were changed)");
  return valueFromBytes<T>(bytes);
}

// The functions that make an object of each bound class from its bytes.
using Restorer = py::object (*)(const std::string& bytes);
inline std::unordered_map<PyObject*, Restorer>& restorers() {
  static std::unordered_map<PyObject*, Restorer> byClass;
  return byClass;
}

// plyfail._restore(cls, state): the object of class `cls` that `state`,
// the bytes its __reduce__ gave, describes.
py::object restoreValue(const py::type& cls, const py::bytes& state);

// Pickling (the bytes above) and == (the same bytes: the same values, NaN
// equal to NaN) for the Python class of T. The pickle is a call of
// plyfail._restore with the class and the bytes, which every pickle
// protocol can hold. Equal objects need no hash: the results are not
// meant as keys.
template <class T, class... Options>
py::class_<T, Options...>& bindValue(py::class_<T, Options...>& c) {
  restorers()[c.ptr()] = [](const std::string& state) { return py::cast(valueFromState<T>(state)); };
  c.def("__reduce__", [](const py::object& self) {
    return py::make_tuple(py::module_::import("plyfail").attr("_restore"),
                          py::make_tuple(py::type::of(self), py::bytes(pickledState(self.cast<const T&>()))));
  });
  c.def(
      "__eq__",
      [](const T& a, const py::object& b) -> py::object {
        if (!py::isinstance<T>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(valueBytes(a) == valueBytes(b.cast<const T&>()));
      },
      py::is_operator());
  return c;
}

}  // namespace plyfail::python
