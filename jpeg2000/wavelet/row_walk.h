// The walk along one row: a vector of pairs at a time in its interior, single pairs at its ends.
#pragma once

#include "jpeg2000/wavelet/lines.h"

namespace hox::wavelet {

// At least one vector of pairs. A remainder is taken as one more vector, which overlaps its neighbour.
template <class Scheme, class Source, class Target>
void liftInterior(PipelineFor<Scheme>& pipeline, Source source, Target target, ptrdiff_t pairs) {
  using V = typename Scheme::V;
  constexpr int kLanes = V::kLanes, kHalfway = Scheme::kSteps / 2;
  const auto start = [&](ptrdiff_t index) {
    return pipeline.template push<Scheme, Lanes::kSuccessivePairs, 0, kHalfway>(source.loadPairs(index));
  };
  const auto finish = [&](ptrdiff_t index, Pair<V> started) {
    target.storePairs(index, pipeline.template push<Scheme, Lanes::kSuccessivePairs, kHalfway>(started));
  };

  const ptrdiff_t inWholeVectors = pairs - pairs % kLanes;
  if constexpr (Scheme::kSteps > 2) {
    // Four steps in a row would leave the processor waiting and short of registers, so they take two passes.
    constexpr ptrdiff_t kBatch = 64;
    Pair<V> started[kBatch];
    for (ptrdiff_t first = 0; first < inWholeVectors; first += kBatch * kLanes) {
      const ptrdiff_t vectors = std::min(kBatch, (inWholeVectors - first) / kLanes);
      for (ptrdiff_t i = 0; i < vectors; ++i) started[i] = start(first + i * kLanes);
      for (ptrdiff_t i = 0; i < vectors; ++i) finish(first + i * kLanes, started[i]);
    }
  } else {
    for (ptrdiff_t index = 0; index < inWholeVectors; index += kLanes) finish(index, start(index));
  }
  if (inWholeVectors == pairs) return;
  pipeline.rewind(int(inWholeVectors + kLanes - pairs));
  finish(pairs - kLanes, start(pairs - kLanes));
}

// Transforms `length` samples; the source and the target must not overlap. The ends may have schemes of their own:
// Head primes the pipeline and gives a first sample that has no partner, and Tail takes the pairs that reach beyond
// the interior.
template <class Extension, class Scheme, class Head = Scheme, class Tail = Head, class Source, class Target>
[[gnu::flatten]] void liftRow(Source source, Target target, ptrdiff_t length, bool startsHigh) {
  using V = typename Scheme::V;
  constexpr int kSteps = Scheme::kSteps;
  const auto read = [&](ptrdiff_t position) { return loadSamples<1>(source.at(Extension::resolve(position, length))); };
  const auto inputFor = [&](ptrdiff_t position) {
    return Pair<V>{read(position + kSteps), read(position + kSteps + 1)};
  };
  const auto write = [&](ptrdiff_t position, Pair<V> pair) {
    storeSamples<1>(target.at(position), pair.first);
    storeSamples<1>(target.at(position + 1), pair.second);
  };

  ptrdiff_t next = firstPosition<Scheme>(startsHigh);
  auto pipeline = prime<Head>([&](int i) { return read(next - kSteps + 1 + i); });
  if (next < 0) {
    storeSamples<1>(target.at(0), pipeline.template push<Head>(inputFor(next)).second);
    next += 2;
  }

  ptrdiff_t interiorPairs = (length + Extension::kOverhang - kSteps - next) / 2;
  if (interiorPairs >= V::kLanes) {
    liftInterior<Scheme>(pipeline, source.from(next + kSteps), target.from(next), interiorPairs);
    next += 2 * interiorPairs;
  } else {
    for (; interiorPairs > 0; --interiorPairs, next += 2) write(next, pipeline.template push<Scheme>(inputFor(next)));
  }

  for (; next + 1 < length; next += 2) write(next, pipeline.template push<Tail>(inputFor(next)));
  if (next < length) storeSamples<1>(target.at(next), pipeline.template flush<Tail>());
}

// Every row of a row function.
template <class Scheme, class Head = Scheme, class Tail = Head, class Whole, class Band>
void liftRows(const Regions<Whole, Band>& regions) {
  regions.forEachRow([](auto... line) { liftRow<CallersExtension, Scheme, Head, Tail>(line...); });
}

}  // namespace hox::wavelet
