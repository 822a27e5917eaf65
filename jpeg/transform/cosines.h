// The constants of the 8-point DCT, worked out from their rules at compile time.
//
// The fixed-point transforms treat columns and rows differently. The column pass runs on all eight columns at once
// in 16 bits and needs few products, because it leaves out a factor cos(a pi/16) in each row v, where a is 4, 1, 2, 3,
// 4, 3, 2, 1. The row pass is a sum of products in 32 bits, and its weights put that factor back.
#pragma once

#include "core/simd.h"

namespace hox::transform {

// cos(k pi/16), for any k >= 0.
constexpr double cosine(int k) {
  constexpr double kQuadrant[] = {1,
                                  0.98078528040323044913,
                                  0.92387953251128675613,
                                  0.83146961230254523708,
                                  0.70710678118654752440,
                                  0.55557023301960222474,
                                  0.38268343236508977173,
                                  0.19509032201612826785,
                                  0};
  const int angle = std::min(k % 32, 32 - k % 32);
  return angle <= 8 ? kQuadrant[angle] : -kQuadrant[16 - angle];
}

constexpr double sine(int k) { return cosine(8 - k); }
constexpr double tangent(int k) { return sine(k) / cosine(k); }

// The Q15 weight that links frequency u with column x in row v. In a transform that shrinks the block, column x
// stands for `shrink` columns and takes the mean of their weights.
constexpr int16_t rowWeight(int v, int u, int x, int shrink = 1) {
  double sum = 0;
  for (int column = x * shrink; column < (x + 1) * shrink; ++column) sum += cosine(u == 0 ? 4 : (2 * column + 1) * u);
  return int16_t(fixedPoint(cosine(v == 0 ? 4 : std::min(v, 8 - v)) * sum / shrink, 15));
}

// The products of the column pass: x tan(k pi/16) and x cos(4 pi/16), floored. A Q16 multiplier holds less than a
// half, so the larger ones multiply by their distance from 1 and add x, which cannot overflow.
inline constexpr int16_t kTan1 = fixedPoint(tangent(1), 16);
inline constexpr int16_t kTan2 = fixedPoint(tangent(2), 16);
inline constexpr int16_t kTan3Less1 = fixedPoint(tangent(3) - 1, 16);
inline constexpr int16_t kCos4Less1 = fixedPoint(cosine(4) - 1, 16);

inline I16x8 timesTan1(I16x8 x) { return mulHigh(x, kTan1); }
inline I16x8 timesTan2(I16x8 x) { return mulHigh(x, kTan2); }
inline I16x8 timesTan3(I16x8 x) { return mulHigh(x, kTan3Less1) + x; }
inline I16x8 timesCos4(I16x8 x) { return mulHigh(x, kCos4Less1) + x; }

}  // namespace hox::transform
