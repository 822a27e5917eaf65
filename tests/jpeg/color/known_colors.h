// Results worked out by hand, which tie the plain formulas to something outside the tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/jpeg/color/guarded_buffers.h"

namespace hox::test::jpeg_color {

// What an image of one colour becomes, by the usual formula and by the other.
struct KnownColor {
  std::string function;
  std::array<int, 3> input, usual, other = usual;
};

// The first three channels of the last pixel.
inline std::array<int, 3> convertColor(const Conversion& conversion, std::array<int, 3> input, HoxRoiSize size,
                                       int misalignment) {
  Buffers src = conversion.from.makeBuffers(size), dst = conversion.to.makeBuffers(size);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) conversion.from.write(src, x, y, {input[0], input[1], input[2]});
  }
  const Placement placement = {Placement::kStart, misalignment};
  const GuardedBuffers from(conversion.from, src, allAt(placement)), to(conversion.to, dst, allAt(placement));
  EXPECT_EQ(convert(conversion, from, to, size), hoxStatusOk);
  const Color result = conversion.to.read(to.contents(), size.width - 1, size.height - 1);
  return {result[0], result[1], result[2]};
}

inline void expectKnownColors(std::initializer_list<KnownColor> colors) {
  const std::vector<Conversion> all = allConversions();
  for (const KnownColor& known : colors) {
    SCOPED_TRACE(known.function + " of " + testing::PrintToString(known.input));
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Conversion& c) { return c.name == known.function; });
    ASSERT_NE(found, all.end());
    const auto sizeOf = [&](int width) { return found->isMcu() ? found->unit() : HoxRoiSize{width, 2}; };
    EXPECT_EQ(convertColor(*found, known.input, sizeOf(8), 0), known.usual);
    EXPECT_EQ(convertColor(*found, known.input, sizeOf(10), 8), known.other);
  }
}

}  // namespace hox::test::jpeg_color
