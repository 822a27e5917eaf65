// The searches that improve a subset's endpoints, one channel at a time. Only a strictly smaller error is taken, so of
// equal trials the first wins, and their order is fixed.
#include "texture/bc7_encoder/refine.h"

#include "texture/bc7_encoder/channel_trials.h"

namespace hox::texture {
namespace {

struct Fit {
  Components components;
  int32_t error;
};

// Moves one component by steps of 128, 64, ..., 1. Each step is tried down and then up, from where the steps before it
// have led. Most are not taken, so four are screened together.
template <class Trials>
Fit searchComponent(const Trials& trials, Fit best, int end) {
  constexpr I16x8 kLaneNumbers(0, 1, 2, 3, 4, 5, 6, 7);
  for (const I16x8 offsets : {I16x8(-128, 128, -64, 64, -32, 32, -16, 16), I16x8(-8, 8, -4, 4, -2, 2, -1, 1)}) {
    for (int nextLane = 0; nextLane < I16x8::kLanes;) {
      const Fit base = best;
      EightTrials eight = {int16_t(base.components[0]), int16_t(base.components[1])};
      eight[end] += offsets;
      uint32_t passed = trials.screen(eight, kLaneNumbers >= int16_t(nextLane), best.error);
      for (nextLane = I16x8::kLanes; passed != 0; passed &= passed - 1) {
        const int lane = lowestSetBit(passed);
        if (lane >= nextLane) break;
        const Components trial = {eight[0][lane], eight[1][lane]};
        if (const int32_t error = trials.error(trial); error < best.error) {
          best = {trial, error};
          nextLane = (lane | 1) + 1;  // The later steps must start from the new value.
        }
      }
    }
  }
  return best;
}

// Searches the two components by turns for as long as that helps, starting with the one that gains more.
template <class Trials>
Fit alternate(const Trials& trials, Fit best) {
  const Fit first = searchComponent(trials, best, 0), last = searchComponent(trials, best, 1);
  int end = last.error > first.error ? 0 : 1;
  for (Fit found = end == 0 ? first : last; found.error < best.error; found = searchComponent(trials, best, end)) {
    best = found;
    end = 1 - end;
  }
  return best;
}

constexpr int kReach = 5, kWindowSide = 2 * kReach + 1;

// The window's offsets for the smaller component and the larger, row by row. The last lanes repeat the last trial.
constexpr auto kWindow = [] {
  constexpr int kTrials = kWindowSide * kWindowSide;
  std::array<EightTrials, divideUp(kTrials, 8)> window = {};
  for (int group = 0; group < int(window.size()); ++group) {
    const auto trial = [=](int lane) { return std::min(8 * group + lane, kTrials - 1); };
    window[group] = {I16x8::generate([=](int lane) { return trial(lane) / kWindowSide - kReach; }),
                     I16x8::generate([=](int lane) { return trial(lane) % kWindowSide - kReach; })};
  }
  return window;
}();

// Tries every pair of components within kReach of the present ones that does not reverse their order.
template <class Trials>
Fit ownRefineEndpointPair_BC7(const Trials& trials, Fit best) {
  const bool descending = best.components[0] > best.components[1];
  const I16x8 smaller = int16_t(best.components[descending]), larger = int16_t(best.components[!descending]);
  for (const EightTrials& offsets : kWindow) {
    const I16x8 low = smaller + offsets[0], high = larger + offsets[1];
    const EightTrials eight = descending ? EightTrials{high, low} : EightTrials{low, high};
    for (uint32_t passed = trials.screen(eight, low <= high, best.error); passed != 0; passed &= passed - 1) {
      const int lane = lowestSetBit(passed);
      const Components trial = {eight[0][lane], eight[1][lane]};
      if (const int32_t error = trials.error(trial); error < best.error) best = {trial, error};
    }
  }
  return best;
}

// Runs one of the searches on each stored channel in turn.
template <class Search>
void searchChannels(const Pass& pass, const Pixels& pixels, EndpointPair& pair, int32_t& error, Search search) {
  for (const IndexSet& set : pass.indexSets()) {
    int32_t otherSetError = 0;
    for (const IndexSet& other : pass.indexSets()) {
      if (&other != &set) otherSetError = errorOf(pixels, expandPair(pair, pass.info), other);
    }
    withIndexBits(set.bits, [&]<int kBits>() {
      for (int channel = set.firstChannel; channel <= set.lastChannel; ++channel) {
        const int precision = pass.info.precision(channel);
        if (precision == 0) continue;
        const ChannelTrials<kBits> trials(pixels, expandPair(pair, pass.info), set, otherSetError, channel, precision);
        if (trials.floor() >= error) continue;
        const Fit best = search(trials, Fit{{pair[0][channel], pair[1][channel]}, error});
        for (int end = 0; end < 2; ++end) pair[end][channel] = uint8_t(best.components[end]);
        error = best.error;
      }
    });
  }
}

}  // namespace

EndpointPair refineEndpoints(const Pass& pass, const Pixels& pixels, EndpointPair pair, int32_t error) {
  searchChannels(pass, pixels, pair, error, [](const auto& trials, Fit start) { return alternate(trials, start); });
  searchChannels(pass, pixels, pair, error,
                 [](const auto& trials, Fit start) { return ownRefineEndpointPair_BC7(trials, start); });
  return pair;
}

}  // namespace hox::texture
