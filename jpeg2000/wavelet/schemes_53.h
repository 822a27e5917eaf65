// The reversible 5/3 wavelet:
//   high = odd - ((left + right) >> 1)
//   low = even + ((left + right + 2) >> 2)
// Every result wraps to the width of a sample.
#pragma once

#include "jpeg2000/wavelet/pipeline.h"

namespace hox::wavelet {

// Sums wrap too, before they are shifted.
template <class T>
struct NarrowSums {
  using Sample = T;
  static Vec<T> prediction(Vec<T> left, Vec<T> right) { return (left + right) >> 1; }
  static Vec<T> update(Vec<T> left, Vec<T> right) { return (left + right + 2) >> 2; }
};

// Sums of 16-bit samples are exact.
struct WideSums {
  using Sample = int16_t;
  static I16x8 prediction(I16x8 left, I16x8 right) { return averageDown(left, right); }
  static I16x8 update(I16x8 left, I16x8 right) { return roundedShift<1>(averageDown(left, right)); }
};

template <class Sums>
struct Forward53 : SchemeBase<typename Sums::Sample, kForward, 2> {
  template <int kStep, Vector V>
  static V step(V centre, V left, V right) {
    return kStep == 0 ? centre - Sums::prediction(left, right) : centre + Sums::update(left, right);
  }
};

template <class Sums>
struct Inverse53 : SchemeBase<typename Sums::Sample, kInverse, 2> {
  template <int kStep, Vector V>
  static V step(V centre, V left, V right) {
    return kStep == 0 ? centre - Sums::update(left, right) : centre + Sums::prediction(left, right);
  }
};

}  // namespace hox::wavelet
