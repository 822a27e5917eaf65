// The scan of a palette, for four pixels at once.
#include "texture/bc7_encoder/palette.h"

namespace hox::texture {
namespace {

struct Matches {
  I32x4 distances, indices;
};

// The scan without its branches: run backwards, an entry replaces the result so far if the scan would stop after it,
// and also takes over the index if it is just as near.
template <size_t kEntries>
Matches scan(const std::array<I32x4, kEntries>& distances) {
  Matches found = {distances.back(), kEntries - 1};
#pragma GCC unroll 16
  for (int k = kEntries - 2; k >= 0; --k) {
    found.distances = select(distances[k + 1] > distances[k], distances[k], found.distances);
    found.indices = select(distances[k] > found.distances, found.indices, k);
  }
  return found;
}

template <class TakeIndices>
int32_t scanAll(const Pixels& pixels, const EndpointPair& ends, const IndexSet& set, TakeIndices takeIndices) {
  return withIndexBits(set.bits, [&]<int kBits>() {
    const Palette<kBits> palette(ends, set.channelMask());
    I32x4 errors = 0;
    for (int quad = 0; quad < pixels.quadCount(); ++quad) {
      const Matches found = scan(palette.distances(pixels.quads[quad]));
      errors += found.distances & pixels.lanesInUse(quad);
      takeIndices(quad, found.indices);
    }
    return sumOfLanes(errors);
  });
}

}  // namespace

[[gnu::flatten]] int32_t errorOf(const Pixels& pixels, const EndpointPair& ends, const IndexSet& set) {
  return scanAll(pixels, ends, set, [](int, I32x4) {});
}

[[gnu::flatten]] Assignment assignIndices(const Pixels& pixels, const EndpointPair& ends, const IndexSet& set) {
  Assignment result;
  result.error =
      scanAll(pixels, ends, set, [&](int quad, I32x4 indices) { store(&result.indices[4 * quad], indices); });
  return result;
}

}  // namespace hox::texture
