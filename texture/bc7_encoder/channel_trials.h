// Trying other values for one channel of a subset's endpoints, which is where the encoder spends its time.
//
// Nearly every trial fails, so trials are screened eight at a time, each in a 16-bit lane, against a lower bound of
// their error. The other channels' share of each distance is the same in all of them and is worked out once. Only a
// trial that passes has its error computed in full, so the screen cannot change a result.
#pragma once

#include "texture/bc7_encoder/palette.h"

namespace hox::texture {

// The channel's components in endpoints 0 and 1, at the mode's precision.
using Components = std::array<int, 2>;
using EightTrials = std::array<I16x8, 2>;

template <int kBits>
class ChannelTrials {
 public:
  // `ends` has 8 bits. `otherSetError` is the error of the channels outside the set, which no trial changes.
  ChannelTrials(const Pixels& pixels, const EndpointPair& ends, const IndexSet& set, int32_t otherSetError, int channel,
                int precision)
      : pixels_(pixels),
        ends_(ends),
        set_(set),
        otherSetError_(otherSetError),
        channel_(channel),
        precision_(precision) {
    const Palette<kBits> others(ends, set.channelMask() & ~(0xFFu << 8 * channel));
    I32x4 floors = 0;
    for (int quad = 0; quad < pixels.quadCount(); ++quad) {
      const auto distances = others.distances(pixels.quads[quad]);
      I32x4 nearest = distances[0];
      for (int k = 1; k < kEntries; ++k) nearest = select(nearest > distances[k], distances[k], nearest);
      floors += nearest & pixels.lanesInUse(quad);

      const auto samples = broadcastEach(as<I32x4>(pixels.quads[quad] >> 8 * channel & 0xFF));
      for (int i = 0; i < 4; ++i) targets_[4 * quad + i].sample = samples[i];
      for (int k = 0; k < kEntries; ++k) {
        const auto excesses = broadcastEach(distances[k] - nearest);
        for (int i = 0; i < 4; ++i) targets_[4 * quad + i].closeness[k] = as<U16x8>(kClosest - excesses[i]);
      }
    }
    floor_ = otherSetError + sumOfLanes(floors);
  }

  // No trial can have a smaller error.
  int32_t floor() const { return floor_; }

  int32_t error(const Components& trial) const {
    EndpointPair ends = ends_;
    for (int end = 0; end < 2; ++end) ends[end][channel_] = uint8_t(expand(trial[end], precision_));
    return otherSetError_ + errorOf(pixels_, ends, set_);
  }

  // Bit i is set if trial i is wanted, lies within the precision, and may have an error below `best`. What the
  // pixels add to the floor is taken from the room between the two, and a trial fails when none is left.
  uint32_t screen(const EightTrials& trials, I16x8 wanted, int32_t best) const {
    wanted &= ((trials[0] | trials[1]) >> precision_) == 0;
    if (best - floor_ > UINT16_MAX) return laneBits(wanted);

    const auto entries = ownBuildPalette_BC7<kBits>(expand(trials[0], precision_), expand(trials[1], precision_));
    U16x8 room = as<U16x8>(wanted) & uint16_t(best - floor_);
    for (int i = 0; i < pixels_.count; ++i) {
      if (i % 4 == 0 && all(room == 0)) return 0;  // More often would cost more in mispredictions than it saves.
      room = subSaturated(room, leastDistance(targets_[i], entries));
    }
    return laneBits(as<I16x8>(room != 0));
  }

 private:
  static constexpr int kEntries = 1 << kBits;
  static constexpr int16_t kClosest = INT16_MAX;

  // One pixel, in every lane. Distances are counted from the least that the other channels allow, and are held as
  // closeness = max(kClosest - distance, 0).
  struct Target {
    I16x8 sample;
    std::array<U16x8, kEntries> closeness;  // To each entry, in the other channels.
  };

  // Each lane, saturated to 16 bits, fills a vector.
  static std::array<I16x8, 4> broadcastEach(I32x4 values) {
    const I16x8 narrowed = narrow(values, values);
    const I32x4 twice = as<I32x4>(interleaveLow(narrowed, narrowed));
    return {as<I16x8>(shuffle<0, 0, 0, 0>(twice)), as<I16x8>(shuffle<1, 1, 1, 1>(twice)),
            as<I16x8>(shuffle<2, 2, 2, 2>(twice)), as<I16x8>(shuffle<3, 3, 3, 3>(twice))};
  }

  static uint32_t laneBits(I16x8 mask) { return byteMask(narrow(mask, I16x8(0))); }

  // The distance to the nearest entry, which the scan cannot better.
  static U16x8 leastDistance(const Target& target, const std::array<I16x8, kEntries>& entries) {
    const auto closeness = [&](int k) {
      const I16x8 difference = entries[k] - target.sample;
      return as<I16x8>(subSaturated(target.closeness[k], as<U16x8>(difference * difference)));
    };
    I16x8 closest = closeness(0);
#pragma GCC unroll 16
    for (int k = 1; k < kEntries; ++k) closest = max(closest, closeness(k));
    return as<U16x8>(closest ^ kClosest);  // kClosest - closest
  }

  const Pixels& pixels_;
  EndpointPair ends_;
  IndexSet set_;
  int32_t otherSetError_;
  int channel_, precision_;
  int32_t floor_;
  std::array<Target, 16> targets_;
};

}  // namespace hox::texture
