// The buffers of one side of a conversion, each in guarded memory.
#pragma once

#include "tests/jpeg/color/conversion.h"
#include "tests/support/guarded.h"

namespace hox::test::jpeg_color {

using Placements = std::array<Placement, 4>;

inline Placements allAt(Placement placement) { return {placement, placement, placement, placement}; }

struct GuardedBuffers : BufferArguments {
  // Planes that have steps of their own get different ones.
  GuardedBuffers(const Format& format, const Buffers& buffers, Placements placements) {
    for (size_t i = 0; i < buffers.size(); ++i) {
      if (format.isSampledPlanes()) placements[i].padding += int(i);
      const GuardedImage<uint8_t>& image = images.emplace_back(buffers[i], placements[i]);
      pointers[i] = image.data();
      steps[i] = image.step();
    }
  }

  Buffers contents() const {
    Buffers buffers;
    for (const GuardedImage<uint8_t>& image : images) buffers.push_back(image.image());
    return buffers;
  }

  std::vector<GuardedImage<uint8_t>> images;
};

}  // namespace hox::test::jpeg_color
