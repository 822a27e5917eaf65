// The argument checks that the two directions share.
#pragma once

#include "core/checks.h"
#include "jpeg/color/sampling.h"

namespace hox::color {

// One plane is passed as its pointer, and several as an array of pointers.
template <int kPlanes, class T>
HoxStatus checkPlanePointers(T* planes) {
  if constexpr (kPlanes == 1) {
    return checkPointers(planes);
  } else {
    return checkPointerArray<kPlanes>(planes);
  }
}

template <int kSrcPlanes, int kDstPlanes, class Src, class Dst>
HoxStatus checkConversion(Src* pSrc, int32_t srcStep, Dst* pDst, int32_t dstStep, HoxRoiSize size) {
  return firstError(checkPlanePointers<kSrcPlanes>(pSrc), checkPlanePointers<kDstPlanes>(pDst),
                    checkSteps(srcStep, dstStep), checkSize(size));
}

// The steps may have any value.
template <class T>
HoxStatus checkSampledRegion(const uint8_t* pixels, T* const planes[3], const int32_t planeSteps[3], HoxRoiSize size,
                             Sampling sampling) {
  return firstError(checkPointers(pixels, planeSteps), checkPointerArray<3>(planes),
                    checkLengths(size.width / sampling.columns, size.height / sampling.rows));
}

constexpr HoxStatus warnOfOddSize(HoxRoiSize size, Sampling sampling) {
  return require(size.width % sampling.columns == 0 && size.height % sampling.rows == 0, hoxStatusOddSize);
}

// Of the filters that resize a region.
constexpr HoxStatus checkRegions(const void* src, int32_t srcStep, HoxRoiSize srcSize, const void* dst, int32_t dstStep,
                                 HoxRoiSize dstSize) {
  return firstError(checkPlane(src, srcStep), checkSize(srcSize), checkPlane(dst, dstStep), checkSize(dstSize));
}

}  // namespace hox::color
