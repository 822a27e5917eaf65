/*
 * Computes a synthetic picture from each pixel's position, adding grain from a generator with a
 * fixed seed.
 */
#include "tests/support/pictures.h"

#include <algorithm>

#include "tests/support/random.h"

namespace hox::test {

Image<uint8_t> drawPicture(HoxRoiSize size, int channels) {
  Random random;
  return makeImage<uint8_t>(size, channels, [&](int x, int y, int channel) {
    // Covers the last 26 columns of every 97 and the last 24 rows of every 83.
    const bool inFlatPatch = x % 97 > 70 && y % 83 > 58;
    // Returns before any grain is drawn.
    if (inFlatPatch) return (x / 97 * 90 + y / 83 * 50 + channel * 85) % 256;
    const double shading = 70 * std::sin(x * 0.045 + channel) * std::cos(y * 0.031 - 0.7 * channel);
    const bool inDisc = std::hypot(x % 61 - 24, y % 53 - 20) < 15;
    const double texture = inDisc ? 55 - 30 * channel + 25 * std::sin(0.9 * x + 0.6 * y) : 0;
    // Clamped last, since grain could leave the byte range.
    return std::clamp(int(128 + shading + texture) + random.between(-3, 3), 0, 255);
  });
}

}  // namespace hox::test
