#pragma once
// Fixed-capacity arrays indexed from 1, so that a whole array can be handed
// to a routine and read in the order the mechanics formulas are written:
// q(row, column, material, state). In storage the first index varies
// fastest (FixedArray), or a chosen one does (OrderedArray): the index
// over the plies, for the arrays of the failure loop, so that a loop over the plies walks contiguous memory
// and vectorises.

#include <cassert>
#include <cstddef>

namespace plyfail {

// Index number Fastest (1 = the first) varies fastest in storage, then the
// others in their order.
template <class T, int Fastest, int... Extents>
class OrderedArray {
 public:
  static constexpr int rank = sizeof...(Extents);
  static constexpr int size = (Extents * ...);
  static_assert(Fastest >= 1 && Fastest <= rank, "the fastest index is one of the indices");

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

  friend constexpr bool operator==(const OrderedArray&, const OrderedArray&) = default;

 private:
  // Precondition: every index lies in 1 to its extent (checked in debug builds).
  template <class... Index>
  static constexpr int offset(Index... index) {
    static_assert(sizeof...(Index) == rank, "one index per dimension");
    const int indices[] = {static_cast<int>(index)...};
    constexpr int extents[] = {Extents...};
    constexpr int fastest = Fastest - 1;
    assert(indices[fastest] >= 1 && indices[fastest] <= extents[fastest]);
    int position = indices[fastest] - 1;
    int stride = extents[fastest];
    for (int k = 0; k < rank; ++k) {
      if (k == fastest) continue;
      assert(indices[k] >= 1 && indices[k] <= extents[k]);
      position += (indices[k] - 1) * stride;
      stride *= extents[k];
    }
    return position;
  }

  T data_[size]{};
};

template <class T, int... Extents>
using FixedArray = OrderedArray<T, 1, Extents...>;

}  // namespace plyfail
