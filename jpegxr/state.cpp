// Preparing a coding state, adapting its code tables, and selecting and resetting its scans.
#include "jpegxr/state.h"

namespace hox {

using namespace jpegxr;

namespace {

// Callers may have this size built in.
constexpr int32_t kStateSize = 2208;
static_assert(sizeof(HoxVLCState_JPEGXR) <= kStateSize);

constexpr uint8_t kInitialOrders[3][16] = {{0, 10, 2, 12, 5, 9, 4, 8, 1, 13, 6, 15, 14, 3, 11, 7},
                                           {0, 5, 10, 12, 1, 2, 8, 4, 6, 9, 3, 14, 13, 7, 11, 15},
                                           {0, 1, 4, 5, 2, 8, 6, 9, 3, 12, 10, 7, 13, 11, 14, 15}};

// Calls visit(table, its alternatives, the initial one) for each table.
template <class Visit>
void forEachTable(BandTables& band, Visit visit) {
  for (ChannelTables& channel : band.channels) {
    visit(channel.first, kFirstBooks, 1);
    for (auto& table : channel.index) visit(table, kIndexBooks, 1);
  }
  for (auto& table : band.level) visit(table, kLevelBooks, 0);
}

// Moves to a neighbouring alternative that would have saved enough bits, and otherwise limits the weight of the past.
template <class Book, size_t kCount>
void ownVLCAdaptTable_JPEGXR(HoxVLCTableState_JPEGXR<Book>& table, const std::array<Book, kCount>& alternatives) {
  constexpr int32_t kThreshold = 8, kMemory = 64;
  const int32_t first = table.discriminants[0], second = table.discriminants[1];
  if (first < -kThreshold && table.book != &alternatives.front()) {
    table = {table.book - 1, {0, 0}};
  } else if (second > kThreshold && table.book != &alternatives.back()) {
    table = {table.book + 1, {0, 0}};
  } else {
    table = {table.book, {std::clamp(first, -kMemory, kMemory), std::clamp(second, -kMemory, kMemory)}};
  }
}

HoxStatus checkScan(const HoxVLCState_JPEGXR* state, HoxVLCScanTable_JPEGXR scan) {
  return firstError(checkPointers(state), checkAtMost(uint32_t(scan), hoxVLCScanLowpass));
}

}  // namespace

HoxStatus hoxiVLCGetStateSize_JPEGXR(int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pSize)) return status;
  *pSize = kStateSize;
  return hoxStatusOk;
}

// The scans' totals outlast this; callers depend on it.
HoxStatus hoxiVLCInit_JPEGXR(HoxVLCState_JPEGXR* pState) {
  if (const HoxStatus status = checkPointers(pState)) return status;
  for (BandTables& band : pState->bands) {
    forEachTable(band, [](auto& table, const auto& alternatives, int initial) {
      table = {&alternatives[initial], {0, 0}};
    });
  }
  for (int scan = 0; scan < 3; ++scan) std::copy_n(kInitialOrders[scan], 16, pState->scans[scan].order);
  pState->currentScan = hoxVLCScanLowpass;
  return hoxStatusOk;
}

HoxStatus hoxiVLCAdapt_JPEGXR(HoxVLCState_JPEGXR* pState, HoxVLCBand_JPEGXR band) {
  if (const HoxStatus status = firstError(checkPointers(pState), checkAtMost(uint32_t(band), hoxVLCBandHighpass)))
    return status;
  forEachTable(pState->bands[band],
               [](auto& table, const auto& alternatives, int) { ownVLCAdaptTable_JPEGXR(table, alternatives); });
  return hoxStatusOk;
}

HoxStatus hoxiVLCScanSet_JPEGXR(HoxVLCState_JPEGXR* pState, HoxVLCScanTable_JPEGXR scan) {
  if (const HoxStatus status = checkScan(pState, scan)) return status;
  pState->currentScan = uint8_t(scan);
  return hoxStatusOk;
}

// Slots 1 to 15 get 32, 30, ... 4, so a coefficient must gain three on the one before it to pass it.
HoxStatus hoxiVLCScanReset_JPEGXR(HoxVLCState_JPEGXR* pState, HoxVLCScanTable_JPEGXR scan) {
  if (const HoxStatus status = checkScan(pState, scan)) return status;
  for (uint32_t slot = 0; slot <= kLastPosition; ++slot) pState->scans[scan].totals[slot] = 34 - 2 * slot;
  return hoxStatusOk;
}

}  // namespace hox
