// Copying, widening and masking regions. Each checks its arguments.
#pragma once

#include "hoxj.h"

namespace hox {

// Zero-extends each sample.
HoxStatus ownConvert_8u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                               HoxRoiSize roiSize);

// The steps may have either sign. An empty region is refused, and nothing is copied.
HoxStatus ownCopy_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, HoxRoiSize roiSize);
HoxStatus ownCopy_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep, HoxRoiSize roiSize);

// ANDs each sample with `value`.
HoxStatus hoxiAndC_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t value, int32_t* pDst, int32_t dstStep,
                           HoxRoiSize roiSize);
HoxStatus hoxiAndC_32s_C1IR(int32_t value, int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);

}  // namespace hox
