// What encoder and decoder remember about each coefficient, held as sets of bits.
//
// A pass scans the code-block in stripes of four rows, and a stripe column by column. Eight columns of a stripe are a
// patch. One 64-bit word has a bit for each of its coefficients, in scan order, so a pass finds all that it must code
// with a few shifts and then goes from set bit to set bit. There are two layouts, both with six bits to a column:
//
//   a mask: the patch itself          a frame: the patch and its neighbours
//                                      0 |  6 12 .. 48 | 54
//      0  6 .. 42                      1 |  7 13 .. 49 | 55
//      1  7 .. 43                      2 |  8 14 .. 50 | 56
//      2  8 .. 44                      3 |  9 15 .. 51 | 57
//      3  9 .. 45                      4 | 10 16 .. 52 | 58
//                                      5 | 11 17 .. 53 | 59
//
// A coefficient's place is its bit in a mask. A frame shifted down by that much starts with its 3 x 3 surroundings.
#pragma once

#include "core/memory.h"

namespace hox::codeblock {

using Mask = uint64_t;
using Frame = uint64_t;

inline constexpr int kStripeRows = 4;
inline constexpr int kPatchColumns = 8;
inline constexpr int kColumnBits = 6;
inline constexpr int kPatchPlaces = kPatchColumns * kColumnBits;

inline constexpr Mask kFirstColumn = 0xF;
inline constexpr Mask kTopRow = 0x0410'4104'1041;
inline constexpr Mask kBottomRow = kTopRow << 3;

// The bits of a coefficient's surroundings.
enum Bearing { kNorthWest, kWest, kSouthWest, kNorth = 6, kCentre, kSouth, kNorthEast = 12, kEast, kSouthEast };

template <class... Bearings>
constexpr uint32_t bitsOf(Bearings... bearings) {
  return (... | (1u << bearings));
}

// The neighbours that the scan reaches after these places: south, north-east, east and south-east.
constexpr Mask laterNeighboursOf(Mask places) {
  return places << 1 | places << (kColumnBits - 1) | places << kColumnBits | places << (kColumnBits + 1);
}

// The top places of the columns that hold any of these places.
constexpr Mask anyInColumn(Mask places) { return (places | places >> 1 | places >> 2 | places >> 3) & kTopRow; }

// All zeros at the start of a code-block. The frames lack their outer columns, which the patches beside them hold.
struct Patch {
  Frame significant;
  Frame negative;  // Counts only where `significant` is set.
  Mask visited;    // Coded by this plane's significance propagation pass.
  Mask refined;    // Has had an MQ-coded refinement.
};

// The whole frames of one patch. What follows from them is valid only within the patch's mask of coefficients.
struct Neighbourhood {
  Frame significant;
  Frame negative;

  Mask insignificant() const { return ~significant >> kCentre; }

  Mask withSignificantNeighbour() const {
    const Frame threeRows = significant | significant >> 1 | significant >> 2;
    return threeRows | significant >> kNorth | significant >> kSouth | threeRows >> kNorthEast;
  }

  // The top places of the columns that a cleanup pass codes in run-length mode: those of four coefficients with
  // nothing significant in or around them.
  Mask runStarts(Mask coefficients) const {
    return kTopRow & coefficients >> 3 & ~anyInColumn(withSignificantNeighbour());
  }
};

// A patch, and where it lies.
struct PatchSite {
  Patch& patch;
  int x, y;           // Of its first coefficient.
  Mask coefficients;  // The places that lie inside the code-block.

  Neighbourhood neighbourhood() const {
    const Patch &left = (&patch)[-1], &right = (&patch)[1];
    return {left.significant >> kPatchPlaces | patch.significant | right.significant << kPatchPlaces,
            left.negative >> kPatchPlaces | patch.negative | right.negative << kPatchPlaces};
  }
};

// The patches of a code-block, stripe after stripe, with an empty one before and after each stripe.
class PatchGrid {
 public:
  static constexpr int64_t stripesOf(HoxRoiSize size) { return divideUp<int64_t>(size.height, kStripeRows); }
  static constexpr int64_t patchesAcross(HoxRoiSize size) { return divideUp<int64_t>(size.width, kPatchColumns); }
  static constexpr int64_t bytesFor(HoxRoiSize size) {
    return (stripesOf(size) * (patchesAcross(size) + 1) + 1) * int64_t{sizeof(Patch)};
  }

  PatchGrid() = default;
  PatchGrid(Patch* patches, HoxRoiSize size, bool verticallyCausal)
      : patches_(patches), stride_(patchesAcross(size) + 1), size_(size), verticallyCausal_(verticallyCausal) {}

  HoxRoiSize size() const { return size_; }

  void clear() const { std::memset(patches_, 0, size_t(bytesFor(size_))); }

  // Calls visit(PatchSite) in scan order.
  template <class Visit>
  [[gnu::always_inline]] void forEachPatch(Visit visit) const {
    Patch* patch = patches_ + 1;
    for (int rowsLeft = size_.height; rowsLeft > 0; rowsLeft -= kStripeRows, ++patch) {
      const Mask rows = kTopRow * ((1u << std::min(rowsLeft, kStripeRows)) - 1);
      for (int columnsLeft = size_.width; columnsLeft > 0; columnsLeft -= kPatchColumns, ++patch) {
        const Mask coefficients = columnsLeft >= kPatchColumns ? rows : rows & ~(~Mask{0} << kColumnBits * columnsLeft);
        visit(PatchSite{*patch, size_.width - columnsLeft, size_.height - rowsLeft, coefficients});
      }
    }
  }

  // Keeps the coefficients that have become significant in `now`, and shows them to the stripes above and below.
  void update(const PatchSite& site, const Neighbourhood& now) const {
    const Frame fresh = now.significant & ~site.patch.significant & site.coefficients << kCentre;
    const auto record = [&](Patch& patch, auto move) {
      patch.significant |= move(fresh);
      patch.negative |= move(fresh & now.negative);
    };
    record(site.patch, [](Frame frame) { return frame; });
    if (site.y > 0 && !verticallyCausal_)
      record((&site.patch)[-stride_], [](Frame frame) { return (frame & kTopRow << kCentre) << kStripeRows; });
    if (site.y < size_.height - kStripeRows)
      record((&site.patch)[stride_], [](Frame frame) { return (frame & kBottomRow << kCentre) >> kStripeRows; });
  }

 private:
  Patch* patches_;
  ptrdiff_t stride_;
  HoxRoiSize size_;
  bool verticallyCausal_;
};

}  // namespace hox::codeblock
