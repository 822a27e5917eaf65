// Quantisation tables: scaling the steps by a quality, and the forms in which the transforms read them.
#include "core/checks.h"
#include "core/qsdiv.h"
#include "core/regions.h"
#include "core/scalar.h"
#include "core/zigzag.h"

namespace hox {
namespace {

void scaleSteps(uint8_t* steps, int32_t quality) {
  // Quality 50 gives 100 percent and leaves the steps alone, 25 gives 200 and 75 gives 50; 100 and
  // above give 0. A quality of 0 would divide by zero, so callers must rule it out.
  const int32_t percent = quality < 50 ? 5000 / quality : 200 - 2 * std::min(quality, 100);
  // Adding 50 rounds to nearest: 17 at 50 percent is 900 / 100 = 9. The lower limit keeps 0
  // percent from producing steps of 0, and the upper one makes the result fit a byte.
  for (int i = 0; i < kBlockArea; ++i) steps[i] = uint8_t(std::clamp((steps[i] * percent + 50) / 100, 1, 255));
}

void ownZigzagToNatural_16u(const uint16_t* pSrc, uint16_t* pDst) {
  for (int position = 0; position < kBlockArea; ++position) store(pDst + ownZigzagOrder_JPEG[position], pSrc[position]);
}

void widenToNaturalOrder(const uint8_t* steps, uint16_t* table) {
  // The reordering scatters its input over the table, so it needs a source apart from it.
  uint16_t wide[kBlockArea];
  ownConvert_8u16u_C1R(steps, 8, wide, 16, {8, 8});
  ownZigzagToNatural_16u(wide, table);
}

}  // namespace

HoxStatus hoxiQuantFwdRawTableInit_JPEG_8u(uint8_t* pQuantRawTable, int32_t quality) {
  if (const HoxStatus status = firstError(checkPointers(pQuantRawTable), require(quality >= 1, hoxStatusBadArgument)))
    return status;
  scaleSteps(pQuantRawTable, quality);
  return hoxStatusOk;
}

HoxStatus hoxiQuantFwdTableInit_JPEG_8u16u(const uint8_t* pQuantRawTable, uint16_t* pQuantFwdTable) {
  if (const HoxStatus status = checkPointers(pQuantRawTable, pQuantFwdTable)) return status;
  widenToNaturalOrder(pQuantRawTable, pQuantFwdTable);
  // Turns each step into its reciprocal scaled by 32768, so that 16 becomes 2048, and passes on
  // the status of that division.
  return hoxsDivCRev_16u_I(32768, pQuantFwdTable, kBlockArea);
}

HoxStatus hoxiQuantInvTableInit_JPEG_8u16u(const uint8_t* pQuantRawTable, uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkPointers(pQuantRawTable, pQuantInvTable)) return status;
  widenToNaturalOrder(pQuantRawTable, pQuantInvTable);
  return hoxStatusOk;
}

}  // namespace hox
