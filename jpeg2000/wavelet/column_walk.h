// The walk down columns. Memory is visited row by row, in strips as wide as the pipelines that fit a small stack area.
#pragma once

#include "jpeg2000/wavelet/lines.h"

namespace hox::wavelet {

inline constexpr int kVectorsPerStrip = 128;

// Lifts a strip in groups of kGroup columns, each with a pipeline of its own. The last group overlaps its neighbour
// unless the width is a multiple of kGroup.
template <class Extension, class Scheme, int kGroup>
class Strip {
 public:
  using T = typename Scheme::Sample;
  using V = typename Scheme::V;

  // One more group than usual lets the last strip take in a remainder that is narrower than a group.
  static constexpr int kUsualWidth = kVectorsPerStrip * kGroup;
  static constexpr int kMaxWidth = kUsualWidth + kGroup;

  Strip(Columns<const T> source, Columns<T> target, ptrdiff_t width, ptrdiff_t length, bool startsHigh)
      : source_(source), target_(target), width_(width), length_(length), next_(firstPosition<Scheme>(startsHigh)) {
    lastInput_ = length - 1 + kSteps - ((length - next_) & 1);
  }

  void lift() {
    primePipelines();
    ptrdiff_t pairs = (length_ - next_ + 1) / 2;
    for (; pairs > kPairsPerSweep && pairs % kPairsPerSweep != 0; --pairs) sweep<1>();
    for (; pairs > 0; pairs -= kPairsPerSweep) sweep<kPairsPerSweep>();
  }

 private:
  static constexpr int kSteps = Scheme::kSteps;
  // With this many, the last sweep reads every row that is reflected at the bottom before it is overwritten in place.
  static constexpr int kPairsPerSweep = kSteps / 2 + 1;

  // Calls process(pipeline, x, samples) for each group, with its samples of the kRows rows from `position` on.
  template <int kRows, class Process>
  void forEachGroupOfRows(ptrdiff_t position, Process process) {
    std::array<const T*, kRows> rows;
    for (int i = 0; i < kRows; ++i) {
      rows[i] = source_.at(Extension::resolve(std::min(position + i, lastInput_), length_));
    }
    const auto samplesAt = [&](ptrdiff_t x) {
      std::array<V, kRows> samples;
#pragma GCC unroll 8
      for (int i = 0; i < kRows; ++i) samples[i] = loadSamples<kGroup>(rows[i] + x);
      return samples;
    };
    // The last group is read first, as its neighbour may overwrite some of it.
    const ptrdiff_t lastX = width_ - kGroup;
    const auto lastSamples = samplesAt(lastX);
    PipelineFor<Scheme>* pipeline = pipelines_;
    for (ptrdiff_t x = 0; x < lastX; x += kGroup) process(*pipeline++, x, samplesAt(x));
    process(*pipeline, lastX, lastSamples);
  }

  [[gnu::flatten]] void primePipelines() {
    forEachGroupOfRows<kPrimingSamples<Scheme>>(next_ - kSteps + 1, [](auto& pipeline, ptrdiff_t, const auto& samples) {
      pipeline = prime<Scheme>([&](int i) { return samples[i]; });
    });
  }

  // Finishes the next kPairs pairs of rows.
  template <int kPairs>
  [[gnu::flatten]] void sweep() {
    std::array<T*, 2 * kPairs> rows;
    for (int i = 0; i < 2 * kPairs; ++i) {
      rows[i] = next_ + i >= 0 && next_ + i < length_ ? target_.at(next_ + i) : discarded_;
    }
    forEachGroupOfRows<2 * kPairs>(next_ + kSteps, [&](auto& stored, ptrdiff_t x, const auto& samples) {
      PipelineFor<Scheme> pipeline = stored;
#pragma GCC unroll 4
      for (int i = 0; i < 2 * kPairs; i += 2) {
        const Pair<V> finished = pipeline.template push<Scheme>({samples[i], samples[i + 1]});
        storeSamples<kGroup>(rows[i] + x, finished.first);
        storeSamples<kGroup>(rows[i + 1] + x, finished.second);
      }
      stored = pipeline;
    });
    next_ += 2 * kPairs;
  }

  Columns<const T> source_;
  Columns<T> target_;
  ptrdiff_t width_;
  ptrdiff_t length_;
  ptrdiff_t next_;       // The position of the next pair to be finished.
  ptrdiff_t lastInput_;  // The last position that a result depends on; none beyond it is read.
  PipelineFor<Scheme> pipelines_[kMaxWidth / kGroup];
  T discarded_[kMaxWidth];  // Stands for the rows beyond the ends of the target.
};

// Transforms `width` columns of `length` samples. The target may be the source itself.
template <class Extension, class Scheme, class T>
void liftColumns(Columns<const T> source, Columns<T> target, ptrdiff_t width, ptrdiff_t length, bool startsHigh) {
  if (width < Vec<T>::kLanes) return Strip<Extension, Scheme, 1>(source, target, width, length, startsHigh).lift();
  using WideStrip = Strip<Extension, Scheme, Vec<T>::kLanes>;
  for (ptrdiff_t x = 0; x < width;) {
    const ptrdiff_t stripWidth = width - x <= WideStrip::kMaxWidth ? width - x : WideStrip::kUsualWidth;
    WideStrip(source.fromColumn(x), target.fromColumn(x), stripWidth, length, startsHigh).lift();
    x += stripWidth;
  }
}

// The columns of a column function.
template <class Scheme, class Whole, class Band>
void liftColumns(const Regions<Whole, Band>& regions) {
  regions.forColumns([&](auto source, auto target, ptrdiff_t length, bool startsHigh) {
    liftColumns<CallersExtension, Scheme>(source, target, regions.bandSize.width, length, startsHigh);
  });
}

}  // namespace hox::wavelet
