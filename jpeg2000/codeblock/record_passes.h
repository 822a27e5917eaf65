// The encoder's modelling: from coefficients to the decisions of each pass, and the squared error that it removes.
#pragma once

#include "jpeg2000/codeblock/model.h"

namespace hox::codeblock {

// Twice the context, plus the bit. In a raw pass only the bit has a meaning.
using Decision = uint8_t;
constexpr Decision decisionOf(uint32_t context, uint32_t bit) { return Decision(2 * context + bit); }

// The coefficients of one patch.
struct alignas(16) PatchSamples {
  std::array<U32x4, kPatchColumns> columns;

  // Of the current plane. A window is the plane's bit of a magnitude and the six bits below it.
  std::array<uint8_t, kPatchPlaces> windows;
  Mask ones;
};

// The most decisions that a code-block of this size can take, and one that a pass may write ahead. A coefficient has
// one in each plane and its sign, and run-length mode costs a column two more at most once.
constexpr int64_t maxDecisions(HoxRoiSize size) {
  constexpr int kPerColumn = kStripeRows * (kMaxBitPlanes + 1) + 2;
  return PatchGrid::stripesOf(size) * size.width * kPerColumn + kMaxBitPlanes * std::ssize(kSegmentationSymbol) + 1;
}

struct RecordedPass {
  Decision* end;
  int32_t distortion;  // The squared error removed; 8192 is the square of the plane's weight.
};

class Recorder {
 public:
  // `samples` has one element for each patch of the grid.
  Recorder(const PatchGrid& grid, PatchSamples* samples, HoxJ2kSubband subband)
      : grid_(grid), samples_(samples), zeroCoding_(zeroCodingTable(subband)) {}

  // Starts a code-block, and returns the number of its bit-planes.
  int readCoefficients(const int32_t* src, int32_t srcStep);

  // `exact` is for a last plane after which no error remains.
  void startPlane(int plane, bool exact);

  RecordedPass record(HoxJ2kPassKind kind, bool raw, Decision* out) const;

 private:
  template <bool kRaw>
  RecordedPass propagateSignificance(Decision* out) const;
  RecordedPass refineMagnitudes(Decision* out) const;
  RecordedPass cleanUp(Decision* out) const;

  template <class Visit>
  void forEachPatch(Visit visit) const;

  PatchGrid grid_;
  PatchSamples* samples_;
  const ContextTable& zeroCoding_;
  bool exact_ = false;
};

}  // namespace hox::codeblock
