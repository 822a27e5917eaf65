// The photo core transform over regions and macroblocks. An area is cut into tiles one vector wide and four rows high
// (a block of 32-bit values, or two of 16-bit values), and a group of four goes through the steps at once.
#include "core/checks.h"
#include "core/rows.h"
#include "jpegxr/lifting.h"

namespace hox {

using namespace jpegxr;

namespace {
using Forward = ForwardSteps<Grouping::kUsual>;
using Inverse = InverseSteps<Grouping::kUsual>;

// Applies the forward or inverse transform in place to each 4x4 block of an area. The entry points
// choose direction, element type and size; transformRegion checks them, and transformArea cuts the
// width into parts for the wide, narrow and half-tile loops. All three end in transformTiles,
// which gathers equal places of several blocks into one vector, runs the steps and puts the
// results back. Blocks do not depend on each other, so they can be grouped in any order, and
// nothing is kept between calls.
template <class T>
using Tiles = std::array<T*, 4>;

// Shuffles the lanes of four vectors like a pack of cards. Each round rotates the bits of a lane's number by one.
template <int kRounds, class V>
std::array<V, 4> riffle(const std::array<V, 4>& pack) {
  if constexpr (kRounds == 0) {
    return pack;
  } else {
    // With four lanes to a vector, lane 4 (0100 in binary, the first of pack[1]) moves to 8
    // (1000), and lane 8, the first of pack[2], moves to 1.
    const auto front = interleave(pack[0], pack[2]), back = interleave(pack[1], pack[3]);
    return riffle<kRounds - 1, V>({front.low, front.high, back.low, back.high});
  }
}

// A tile may be named more than once: all are read before any is written.
template <class Steps, class T>
void transformTiles(Tiles<T> tiles, ptrdiff_t step) {
  using V = Vec<T>;
  // A lane's number is its tile (2 bits) followed by its column. For 4 lanes, 2 rounds of 4 bits
  // swap the two, a transposition. For 8 lanes, 3 rounds of 5 bits bring the column within the
  // block to the front, so each vector holds one column of eight blocks. Two more rounds complete
  // the rotation in either case, 2 + 2 = 4 and 3 + 2 = 5, which restores the order.
  constexpr int kRoundsToColumns = V::kLanes == 4 ? 2 : 3, kRoundsBack = 2;
  Blocks<V> blocks;
#pragma GCC unroll 4
  for (int y = 0; y < 4; ++y) {
    const auto row = [&](int tile) { return load<V>(advanceBytes(tiles[tile], y * step)); };
    const auto columns = riffle<kRoundsToColumns, V>({row(0), row(1), row(2), row(3)});
    // Entry 4 * y + x holds the value at column x, row y of every block in the group, so one pass
    // of the steps serves four blocks of 32-bit values or eight of 16-bit values.
    for (int x = 0; x < 4; ++x) blocks[4 * y + x] = columns[x];
  }
  Steps::apply(blocks);
#pragma GCC unroll 4
  for (int y = 0; y < 4; ++y) {
    const V* columns = &blocks[4 * y];
    const auto rows = riffle<kRoundsBack, V>({columns[0], columns[1], columns[2], columns[3]});
    // A tile that was named twice is simply written twice with the same result.
    for (int tile = 0; tile < 4; ++tile) store(advanceBytes(tiles[tile], y * step), rows[tile]);
  }
}

// An area whose groups are four tiles side by side.
template <class Steps, class T>
[[gnu::flatten, gnu::noinline]] void transformWide(Plane<T> area, HoxRoiSize size) {
  // The width must be a multiple of four tiles, 16 columns of 32-bit or 32 of 16-bit values, as a
  // group is written whole. transformArea rounds it down to that.
  constexpr int kTile = Vec<T>::kLanes;
  for (int32_t y = 0; y < size.height; y += 4) {
    for (T* left = area.row(y); left < area.row(y) + size.width; left += 4 * kTile) {
      transformTiles<Steps, T>({left, left + kTile, left + 2 * kTile, left + 3 * kTile}, area.step);
    }
  }
}

// An area one to three tiles wide, so that a group spans rows of blocks. The last group is filled up with repeats.
template <class Steps, class T>
[[gnu::flatten, gnu::noinline]] void transformNarrow(Plane<T> area, HoxRoiSize size) {
  // x and y run on from group to group, so a group may start in the middle of a row. An area of 3
  // by 2 tiles makes two groups: the first takes the upper three and one from below, the second
  // the last two and two repeats.
  for (ptrdiff_t x = 0, y = 0; y < size.height;) {
    Tiles<T> tiles = {};
    for (T*& tile : tiles) {
      // The loop condition ensures that the first tile of a group is a real one, so tiles[0] is
      // set before it can serve as a repeat.
      tile = y < size.height ? area.row(y) + x : tiles[0];
      x += Vec<T>::kLanes;
      if (x < size.width) continue;
      x = 0;
      y += 4;
    }
    transformTiles<Steps>(tiles, area.step);
  }
}

// One column of 16-bit blocks, by way of a copy whose tiles are whole.
template <class Steps>
void transformHalfTiles(Plane<int16_t> column, int32_t height) {
  // Sixteen rows are four tiles of the copy, exactly one group.
  constexpr int kRows = 16;
  for (ptrdiff_t top = 0; top < height; top += kRows) {
    // The last piece may be shorter: a height of 20 gives 16 rows and then 4. Rows stay a multiple
    // of 4 because the height is one.
    const int rows = int(std::min<ptrdiff_t>(height - top, kRows));
    int16_t copy[kRows * 8];
    const Plane padded{copy, sizeof(I16x8)};
    // Only four values are read from each row, as the column is half a vector wide and may end
    // where the area does.
    for (int y = 0; y < rows; ++y) store(padded.row(y), loadLow<I16x8>(column.row(top + y)));
    transformNarrow<Steps>(padded, {8, rows});
    // The upper half of each copied row was transformed as well but is dropped, so values to the
    // right of the area are not overwritten.
    for (int y = 0; y < rows; ++y) storeLow(column.row(top + y), load<I16x8>(padded.row(y)));
  }
}

// From left to right: whole groups, whole tiles, and what is left.
template <class Steps, class T>
void transformArea(Plane<T> area, HoxRoiSize size) {
  constexpr int kTile = Vec<T>::kLanes;
  // The masks round down, as the lane counts are powers of two. A 16-bit width of 44 gives 32 and
  // 40, leaving 4 columns; a 32-bit width of 28 gives 16 and 28, leaving none.
  const int32_t groupsEnd = size.width & -(4 * kTile), tilesEnd = size.width & -kTile;
  if (groupsEnd > 0) transformWide<Steps>(area, {groupsEnd, size.height});
  if (tilesEnd > groupsEnd) transformNarrow<Steps>(area.fromColumn(groupsEnd), {tilesEnd - groupsEnd, size.height});
  // With four lanes a width that is a multiple of 4 always ends on a whole tile, so only 16-bit
  // areas can have a rest, and it is exactly one block wide.
  if constexpr (kTile > 4) {
    if (size.width > tilesEnd) transformHalfTiles<Steps>(area.fromColumn(tilesEnd), size.height);
  }
}

template <class Steps, class T>
HoxStatus transformRegion(T* pSrcDst, int32_t srcDstStep, HoxRoiSize size) {
  // The step is in bytes and must cover a row, which rules out negative steps. The product is
  // formed in 64 bits so that a large width cannot overflow it.
  if (const HoxStatus status = firstError(checkPointers(pSrcDst), checkSize(size),
                                          require(srcDstStep >= size.width * int64_t{sizeof(T)}, hoxStatusBadStep),
                                          require(size.width % 4 == 0 && size.height % 4 == 0, hoxStatusBadSize)))
    return status;
  transformArea<Steps>(Plane{pSrcDst, srcDstStep}, size);
  return hoxStatusOk;
}

}  // namespace

HoxStatus hoxiPCTFwd_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, roiSize);
}

// Runs the same instance as the JPEGXR form, so a change to the forward steps reaches both. The
// other HDP forms are paired likewise.
HoxStatus hoxiPCTFwd_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, roiSize);
}

HoxStatus hoxiPCTFwd_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, roiSize);
}

// Takes other steps than the fixed-size float forms. Floating-point results can depend on how the
// terms are grouped, so the two kinds are not interchangeable bit for bit.
HoxStatus hoxiPCTFwd_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return transformRegion<ForwardSteps<Grouping::kFloatRegion>>(pSrcDst, srcDstStep, roiSize);
}

// Sixteen 32-bit columns are exactly one group, so this goes through transformWide alone.
HoxStatus hoxiPCTFwd16x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {16, 16});
}

HoxStatus hoxiPCTFwd16x16_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {16, 16});
}

// Sixteen 16-bit columns are only two tiles, so this goes through transformNarrow, and each group
// spans two rows of blocks.
HoxStatus hoxiPCTFwd16x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {16, 16});
}

HoxStatus hoxiPCTFwd16x16_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {16, 16});
}

// Eight columns by sixteen rows: the width comes first in the size.
HoxStatus hoxiPCTFwd8x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {8, 16});
}

HoxStatus hoxiPCTFwd8x16_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {8, 16});
}

HoxStatus hoxiPCTFwd8x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {8, 16});
}

HoxStatus hoxiPCTFwd8x16_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {8, 16});
}

HoxStatus hoxiPCTFwd8x8_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {8, 8});
}

HoxStatus hoxiPCTFwd8x8_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {8, 8});
}

// The area has just two tiles here, so the other half of the group is repeats.
HoxStatus hoxiPCTFwd8x8_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {8, 8});
}

HoxStatus hoxiPCTFwd8x8_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Forward>(pSrcDst, srcDstStep, {8, 8});
}

HoxStatus hoxiPCTInv_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, roiSize);
}

HoxStatus hoxiPCTInv_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, roiSize);
}

HoxStatus hoxiPCTInv_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, roiSize);
}

// Uses the same grouping as the forward float region, and so is the counterpart of that form
// rather than of the fixed-size ones.
HoxStatus hoxiPCTInv_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return transformRegion<InverseSteps<Grouping::kFloatRegion>>(pSrcDst, srcDstStep, roiSize);
}

HoxStatus hoxiPCTInv16x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {16, 16});
}

HoxStatus hoxiPCTInv16x16_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {16, 16});
}

HoxStatus hoxiPCTInv16x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {16, 16});
}

HoxStatus hoxiPCTInv16x16_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {16, 16});
}

HoxStatus hoxiPCTInv8x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {8, 16});
}

HoxStatus hoxiPCTInv8x16_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {8, 16});
}

// One tile wide and four high, so a single group without repeats covers it.
HoxStatus hoxiPCTInv8x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {8, 16});
}

HoxStatus hoxiPCTInv8x16_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {8, 16});
}

HoxStatus hoxiPCTInv8x8_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {8, 8});
}

HoxStatus hoxiPCTInv8x8_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {8, 8});
}

HoxStatus hoxiPCTInv8x8_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {8, 8});
}

// Keeps the usual grouping, like its forward form, so it may round differently from the region
// form called with a size of 8 by 8.
HoxStatus hoxiPCTInv8x8_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep) {
  return transformRegion<Inverse>(pSrcDst, srcDstStep, {8, 8});
}

}  // namespace hox
