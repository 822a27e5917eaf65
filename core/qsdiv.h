// One constant divided by every element of a vector.
#pragma once

#include "hoxj.h"

namespace hox {

// Each result is value / divisor, rounded to nearest with ties to even. A zero divisor gives 65535 (or 0 if the value
// is 0 too) and the warning hoxStatusDivideByZero. pSrc and pDst may be the same.
HoxStatus hoxsDivCRev_16u(const uint16_t* pSrc, uint16_t value, uint16_t* pDst, int32_t len);
HoxStatus hoxsDivCRev_16u_I(uint16_t value, uint16_t* pSrcDst, int32_t len);

}  // namespace hox
