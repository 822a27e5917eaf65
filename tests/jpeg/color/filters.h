// What the tests of the down-sampling and the up-sampling filters share.
#pragma once

#include "tests/support/argument_checks.h"
#include "tests/support/image.h"

namespace hox::test::jpeg_color {

using RegionFilter = HoxStatus (*)(const uint8_t*, int32_t, HoxRoiSize, uint8_t*, int32_t, HoxRoiSize);

// Every width up to a few vectors, and one size that is split over threads.
inline std::vector<HoxRoiSize> filterSizes() {
  std::vector<HoxRoiSize> sizes = {{131, 67}};
  for (int width = 1; width <= 70; ++width) sizes.push_back({width, 1 + width % 5});
  return sizes;
}

inline void expectRegionChecks(RegionFilter filter) {
  ArgumentChecks(filter, kReadOnly, 16, {8, 8}, kReadOnly, 16, {8, 8})
      .refusesNull<0>()
      .refusesBadStep<1>()
      .refusesEmptyRegion<2>()
      .refusesNull<3>()
      .refusesBadStep<4>()
      .refusesEmptyRegion<5>();
}

inline void expectRowChecks(HoxStatus (*ofOneRow)(const uint8_t*, int32_t, uint8_t*),
                            HoxStatus (*ofTwoRows)(const uint8_t*, const uint8_t*, int32_t, uint8_t*)) {
  ArgumentChecks(ofOneRow, kReadOnly, 8, kReadOnly).refusesNull<0, 2>().refuses<1>(hoxStatusBadSize, {0, -1});
  ArgumentChecks(ofTwoRows, kReadOnly, kReadOnly, 8, kReadOnly)
      .refusesNull<0, 1, 3>()
      .refuses<2>(hoxStatusBadSize, {0, -1});
}

// A row as libjpeg-turbo's kernels want it: aligned, with room to run over.
struct PeerRow {
  PeerRow(const Bytes& samples = {}) { std::copy(samples.begin(), samples.end(), data); }
  Bytes first(int count) const { return Bytes(data, data + count); }

  alignas(16) uint8_t data[256] = {};
};

}  // namespace hox::test::jpeg_color
