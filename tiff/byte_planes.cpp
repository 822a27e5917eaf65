// Rows of 16-bit samples to and from a plane of high bytes and a plane of low bytes.
#include "core/checks.h"
#include "core/rows.h"
#include "core/simd.h"

namespace hox {
namespace {

void joinSixteen(const uint8_t* highBytes, const uint8_t* lowBytes, uint16_t* samples) {
  storeHalves(samples, interleave(load<U8x16>(lowBytes), load<U8x16>(highBytes)));
}

void splitSixteen(const uint16_t* samples, uint8_t* highBytes, uint8_t* lowBytes) {
  const auto [low, high] = deinterleave(loadHalves<U8x16>(samples));
  store(highBytes, high);
  store(lowBytes, low);
}

// A bad length is reported as a bad step here; callers depend on it.
template <class Byte>
HoxStatus checkRow(Byte* const planes[2], const uint16_t* samples, int32_t len) {
  return firstError(checkPointers(planes, samples), checkSteps(len), checkPointerArray<2>(planes));
}

}  // namespace

HoxStatus hoxiJoinRow_TIFF_8u16u_C1(const uint8_t* const pSrc[2], uint16_t* pDst, int32_t len) {
  if (const HoxStatus status = checkRow(pSrc, pDst, len)) return status;
  forEachGroup<16>(len, joinSixteen, pSrc[0], pSrc[1], pDst);
  return hoxStatusOk;
}

HoxStatus hoxiSplitRow_TIFF_16u8u_C1(const uint16_t* pSrc, uint8_t* const pDst[2], int32_t len) {
  if (const HoxStatus status = checkRow(pDst, pSrc, len)) return status;
  forEachGroup<16>(len, splitSixteen, pSrc, pDst[0], pDst[1]);
  return hoxStatusOk;
}

}  // namespace hox
