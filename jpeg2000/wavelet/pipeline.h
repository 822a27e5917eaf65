// Lifting as a pipeline, which every walk of this family runs.
//
// A line is a sequence of samples at low and high positions by turns. A lifting step changes each sample of one kind by
// a function of its two neighbours, and the next step does the same for the other kind. So each step can follow one
// position behind the step before it: feed in the samples at (k, k + 1), and those at (k - steps, k - steps + 1) come
// out finished. All that is carried from one pair to the next is one left neighbour for each step.
#pragma once

#include <array>

#include "core/simd.h"

namespace hox::wavelet {

enum Direction { kForward, kInverse };

// What the lifting schemes have in common. Each adds
//   template <int kStep> static V step(V centre, V left, V right);
// A forward scheme begins by changing the high samples and an inverse one the low samples.
template <class T, Direction kDirectionOfScheme, int kStepCount>
struct SchemeBase {
  using Sample = T;
  using V = Vec<T>;
  static constexpr Direction kDirection = kDirectionOfScheme;
  static constexpr int kSteps = kStepCount;

  // Applied to the samples that the first step takes as neighbours, before it.
  static V admit(V sample) { return sample; }
  // Applied to the samples that the last step takes as neighbours, after it.
  static V release(V sample) { return sample; }
};

// The samples at two consecutive positions.
template <Vector V>
struct Pair {
  V first, second;
};

// The position of the first pair out of the pipeline: -1 or 0, whichever is of the kind that the first step changes.
template <class Scheme>
constexpr ptrdiff_t firstPosition(bool startsHigh) {
  return startsHigh == (Scheme::kDirection == kForward) ? 0 : -1;
}

// What the lanes of a vector hold.
enum class Lanes { kSeparateLines, kSuccessivePairs };

template <Vector V, int kSteps>
struct Pipeline {
  std::array<V, kSteps> carried;

  // Takes a pair through the steps from kFirst up to kEnd.
  template <class Scheme, Lanes kLanes = Lanes::kSeparateLines, int kFirst = 0, int kEnd = kSteps>
  Pair<V> push(Pair<V> pair) {
    if constexpr (kFirst == kEnd) {
      return pair;
    } else {
      const V right = kFirst == 0 ? Scheme::admit(pair.second) : pair.second;
      const V before = std::exchange(carried[kFirst], right);
      const V left = kLanes == Lanes::kSuccessivePairs ? window<V::kLanes - 1>(before, right) : before;
      const V lifted = Scheme::template step<kFirst>(pair.first, left, right);
      return push<Scheme, kLanes, kFirst + 1, kEnd>({kFirst + 1 == kSteps ? Scheme::release(left) : left, lifted});
    }
  }

  // The first sample that the next push would give, which does not depend on what is pushed.
  template <class Scheme>
  V flush() const {
    return Scheme::release(carried.back());
  }

  // Forgets the last `pairs` of the successive pairs that were just pushed.
  void rewind(int pairs) {
    const U8x16 earlier = U8x16::generate([](int byte) { return byte; }) - uint8_t(pairs * sizeof(typename V::Lane));
    for (V& neighbours : carried) neighbours = lookupBytes(neighbours, earlier);
  }
};

template <class Scheme>
using PipelineFor = Pipeline<typename Scheme::V, Scheme::kSteps>;

// Priming takes the samples from firstPosition - kSteps + 1 on, of which sampleAt(i) is number i.
template <class Scheme>
inline constexpr int kPrimingSamples = 2 * Scheme::kSteps - 1;

// A pipeline whose next push gives the pair at firstPosition. The compiler drops the steps whose results go unused.
template <class Scheme, class SampleAt>
PipelineFor<Scheme> prime(SampleAt sampleAt) {
  PipelineFor<Scheme> pipeline = {};
  pipeline.template push<Scheme>({{}, sampleAt(0)});
#pragma GCC unroll 4
  for (int i = 1; i < kPrimingSamples<Scheme>; i += 2) {
    pipeline.template push<Scheme>({sampleAt(i), sampleAt(i + 1)});
    // A scheme may have its own way to the second step's first useful result, which this push makes when i is 3.
    if constexpr (requires { &Scheme::outermostSecondStep; }) {
      auto& carried = pipeline.carried;
      if (i == 3) carried[2] = Scheme::outermostSecondStep(sampleAt(0), sampleAt(1), sampleAt(2), carried[1]);
    }
  }
  return pipeline;
}

// Lone samples go through the same vector code, in the last lane: that is where successive pairs leave their carry.
template <class T>
T lastLane(Vec<T> vector) {
  return vector[Vec<T>::kLanes - 1];
}

// A whole vector of samples, or one.
template <int kCount, class T>
Vec<T> loadSamples(const T* from) {
  return kCount == 1 ? Vec<T>(load<T>(from)) : load<Vec<T>>(from);
}

template <int kCount, class T>
void storeSamples(T* to, Vec<T> samples) {
  kCount == 1 ? store(to, lastLane(samples)) : store(to, samples);
}

}  // namespace hox::wavelet
