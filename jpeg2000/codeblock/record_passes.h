// The encoder's modelling: from coefficients to the decisions of each pass, and the squared error that it removes.
#pragma once

#include "core/rows.h"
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

// The code-block that is being loaded.
struct LoadedBlock {
  PatchGrid grid;
  PatchSamples* samples;  // One for each patch.
  const ContextTable* zeroCoding;
  bool exactPlane = false;  // Whether no error remains after the current plane.
};

// Starts a code-block, and returns the number of its bit-planes.
int readCoefficients(const LoadedBlock& block, Plane<const int32_t> src);

void startPlane(LoadedBlock& block, int plane, bool exact);

struct RecordedPass {
  Decision* end;
  int32_t distortion;  // The squared error removed; 8192 is the square of the plane's weight.
};

// Each writes the decisions of one pass of the current plane from `out` on.
RecordedPass ownEncodeSigPropPass_JPEG2K(const LoadedBlock& block, Decision* out);
RecordedPass ownEncodeSigPropPassRaw_JPEG2K(const LoadedBlock& block, Decision* out);
RecordedPass ownEncodeMagRefPass_JPEG2K(const LoadedBlock& block, Decision* out);
RecordedPass ownEncodeCleanupPass_JPEG2K(const LoadedBlock& block, Decision* out);

}  // namespace hox::codeblock
