// Where the samples of a line lie. Positions count from the line's first sample, whichever kind that is.
#pragma once

#include "core/checks.h"
#include "core/rows.h"
#include "jpeg2000/wavelet/pipeline.h"

namespace hox::wavelet {

// A row at full resolution.
template <class T>
struct WholeRow {
  using V = Vec<std::remove_const_t<T>>;

  T* origin;

  T* at(ptrdiff_t position) const { return origin + position; }
  WholeRow from(ptrdiff_t position) const { return {at(position)}; }

  // A vector of pairs, from pair `index` on.
  Pair<V> loadPairs(ptrdiff_t index) const {
    const auto [even, odd] = deinterleave(loadHalves<V>(origin + 2 * index));
    return {even, odd};
  }
  void storePairs(ptrdiff_t index, Pair<V> pairs) const {
    storeHalves(origin + 2 * index, interleave(pairs.first, pairs.second));
  }
};

// A row as two bands, one holding the even positions and one the odd.
template <class T>
struct SplitRow {
  using V = Vec<std::remove_const_t<T>>;

  T* even;
  T* odd;

  T* at(ptrdiff_t position) const { return (position & 1 ? odd : even) + (position >> 1); }
  SplitRow from(ptrdiff_t position) const { return {at(position), at(position + 1)}; }

  Pair<V> loadPairs(ptrdiff_t index) const { return {load<V>(even + index), load<V>(odd + index)}; }
  void storePairs(ptrdiff_t index, Pair<V> pairs) const {
    store(even + index, pairs.first);
    store(odd + index, pairs.second);
  }
};

template <class T>
SplitRow<T> splitRow(T* low, T* high, bool startsHigh) {
  return startsHigh ? SplitRow<T>{high, low} : SplitRow<T>{low, high};
}

// Columns side by side: a position is a row. One shape serves for two bands and for full resolution.
template <class T>
struct Columns {
  Plane<T> even, odd;

  T* at(ptrdiff_t position) const { return (position & 1 ? odd : even).row(position >> 1); }
  Columns fromColumn(ptrdiff_t x) const { return {even.fromColumn(x), odd.fromColumn(x)}; }
};

template <class T>
Columns<T> wholeColumns(Plane<T> plane) {
  return {plane.evenRows(), plane.oddRows()};
}

template <class T>
Columns<T> splitColumns(Plane<T> low, Plane<T> high, bool startsHigh) {
  return startsHigh ? Columns<T>{high, low} : Columns<T>{low, high};
}

// The two ways in which a line goes on beyond its ends. resolve() gives the position to read in place of `position`.

// The caller has put the samples there.
struct CallersExtension {
  static constexpr int kOverhang = 1;  // How far beyond its end a row still counts as its interior.
  static ptrdiff_t resolve(ptrdiff_t position, ptrdiff_t) { return position; }
};

// The line, of at least two samples, is reflected about its first and its last as often as it takes.
struct SymmetricExtension {
  static constexpr int kOverhang = 0;
  static ptrdiff_t resolve(ptrdiff_t position, ptrdiff_t length) {
    while (position < 0 || position >= length) position = position < 0 ? -position : 2 * (length - 1) - position;
    return position;
  }
};

// The arguments of a row or column function. Only the side that is written has samples that are not const.
template <class Whole, class Band>
struct Regions {
  static constexpr Direction kDirection = std::is_const_v<Whole> ? kForward : kInverse;

  Plane<Whole> whole;
  Plane<Band> low, high;
  HoxRoiSize bandSize;
  int32_t phase;

  HoxStatus check() const {
    return firstError(checkPointers(whole.origin, low.origin, high.origin), checkSteps(whole.step, low.step, high.step),
                      checkSize(bandSize));
  }

  // Calls transform(source, target, length, startsHigh) for each row.
  template <class Transform>
  void forEachRow(Transform transform) const {
    for (int32_t y = 0; y < bandSize.height; ++y) {
      apply(transform, WholeRow<Whole>{whole.row(y)}, splitRow(low.row(y), high.row(y), phase != 0), bandSize.width);
    }
  }

  // The same, once, for all columns.
  template <class Transform>
  void forColumns(Transform transform) const {
    apply(transform, wholeColumns(whole), splitColumns(low, high, phase != 0), bandSize.height);
  }

 private:
  void apply(auto transform, auto wholeLine, auto splitLine, ptrdiff_t pairs) const {
    if constexpr (kDirection == kForward) {
      transform(wholeLine, splitLine, 2 * pairs, phase != 0);
    } else {
      transform(splitLine, wholeLine, 2 * pairs, phase != 0);
    }
  }
};

template <class T>
using ForwardRegions = Regions<const T, T>;
template <class T>
using InverseRegions = Regions<T, const T>;

}  // namespace hox::wavelet
