#pragma once
// Fixed-capacity arrays indexed from 1, first index fastest in storage, so
// that a whole array can be handed to a routine and read in the order the
// mechanics formulas are written: q(row, column, material, state).

#include <cassert>
#include <cstddef>

namespace plyfail {

template <class T, int... Extents>
class FixedArray {
 public:
  static constexpr int rank = sizeof...(Extents);
  static constexpr int size = (Extents * ...);

  template <class... Index>
  constexpr T& operator()(Index... index) {
    return data_[offset(index...)];
  }
  template <class... Index>
  constexpr const T& operator()(Index... index) const {
    return data_[offset(index...)];
  }

  constexpr void fill(const T& value) {
    for (T& entry : data_) entry = value;
  }
  constexpr T* data() { return data_; }
  constexpr const T* data() const { return data_; }

  friend constexpr bool operator==(const FixedArray&, const FixedArray&) = default;

 private:
  // Precondition: every index lies in 1 to its extent (checked in debug builds).
  template <class... Index>
  static constexpr int offset(Index... index) {
    static_assert(sizeof...(Index) == rank, "one index per dimension");
    const int indices[] = {static_cast<int>(index)...};
    constexpr int extents[] = {Extents...};
    int position = 0;
    int stride = 1;
    for (int k = 0; k < rank; ++k) {
      assert(indices[k] >= 1 && indices[k] <= extents[k]);
      position += (indices[k] - 1) * stride;
      stride *= extents[k];
    }
    return position;
  }

  T data_[size]{};
};

}  // namespace plyfail
