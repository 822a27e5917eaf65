// The adaptive coding state. It lies in the caller's memory at any address, so all its parts are packed.
#pragma once

#include "core/simd.h"
#include "jpegxr/code_tables.h"

namespace hox::jpegxr {

// A code table: the alternative in use, and how it has fared since against those on either side.
template <class Book>
struct [[gnu::packed]] HoxVLCTableState_JPEGXR {
  const Book* book;
  int32_t discriminants[2];

  void train(const Training& training) {
    storeLow(discriminants, loadLow<I32x4>(discriminants) + loadLow<I32x4>(&training));
  }
};

inline const IndexBook& indexBookAt(uint32_t position, const HoxVLCTableState_JPEGXR<IndexBook>& table) {
  return position < kFirstFixedPosition ? *table.book : kFixedIndexBooks[position - kFirstFixedPosition];
}

struct [[gnu::packed]] ChannelTables {
  HoxVLCTableState_JPEGXR<FirstBook> first;
  HoxVLCTableState_JPEGXR<IndexBook> index[2];  // By context.
};

// The channel whose tables serve 4:2:0 and 4:2:2.
inline constexpr int32_t kChroma = 1;

struct [[gnu::packed]] BandTables {
  ChannelTables channels[2];                    // Luma, chroma.
  HoxVLCTableState_JPEGXR<LevelBook> level[2];  // By context.
};

// An order of the coefficients. Slot 0 holds the DC coefficient for good.
struct [[gnu::packed]] Scan {
  uint8_t order[16];    // Each slot's coefficient index.
  uint32_t totals[16];  // How often it was significant.

  // Gives the index in a slot that is significant, and moves it one slot forward if it now leads there.
  // Later slots stay as they are.
  uint32_t visit(uint32_t slot) {
    const uint8_t index = order[slot];
    const uint32_t total = ++totals[slot];
    if (total > totals[slot - 1] && slot > kFirstPosition) [[unlikely]] {
      order[slot] = std::exchange(order[slot - 1], index);
      totals[slot] = totals[slot - 1];
      totals[slot - 1] = total;
    }
    return index;
  }
};

}  // namespace hox::jpegxr

struct [[gnu::packed]] HoxVLCState_JPEGXR {
  hox::jpegxr::BandTables bands[2];  // By HoxVLCBand_JPEGXR.
  hox::jpegxr::Scan scans[3];        // By HoxVLCScanTable_JPEGXR.
  uint8_t currentScan;
};
