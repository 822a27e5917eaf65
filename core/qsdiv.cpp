// One constant divided by every element of a vector.
#include "core/qsdiv.h"

#include "core/checks.h"
#include "core/memory.h"
#include "core/rows.h"
#include "core/simd.h"

namespace hox {
namespace {

bool holdsZero(const uint16_t* values, int32_t len) {
  bool found = false;
  for (int32_t i = 0; i < len; ++i) found |= load<uint16_t>(values + i) == 0;
  return found;
}

// With 16-bit operands, rounding the quotient to a float never moves it onto or across a half.
void ownDivCRev_16u(const uint16_t* pSrc, uint16_t value, uint16_t* pDst, int32_t len) {
  const auto quotient = [=](I32x4 divisors) { return roundToEven(F32x4(value) / toFloat(divisors)); };
  const auto divideEight = [=](const uint16_t* src, uint16_t* dst) {
    const U16x8 divisors = load<U16x8>(src);
    const U16x8 isZero = divisors == 0;
    const auto [low, high] = widen(divisors | isZero);
    store(dst, as<U16x8>(narrowWrapping(quotient(low), quotient(high))) | isZero);
  };
  forEachGroup<8>(len, divideEight, pSrc, pDst);
}

}  // namespace

HoxStatus hoxsDivCRev_16u(const uint16_t* pSrc, uint16_t value, uint16_t* pDst, int32_t len) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkLengths(len))) return status;
  const HoxStatus warning = require(!holdsZero(pSrc, len), hoxStatusDivideByZero);
  if (value == 0) {
    hoxsZero_16s(reinterpret_cast<int16_t*>(pDst), len);
  } else {
    ownDivCRev_16u(pSrc, value, pDst, len);
  }
  return warning;
}

HoxStatus hoxsDivCRev_16u_I(uint16_t value, uint16_t* pSrcDst, int32_t len) {
  return hoxsDivCRev_16u(pSrcDst, value, pSrcDst, len);
}

}  // namespace hox
