// A partition's estimate is quantised and refined, and the better of the two is the candidate.
#include "texture/bc7_encoder/candidate.h"

#include "texture/bc7_encoder/palette.h"
#include "texture/bc7_encoder/refine.h"

namespace hox::texture {
namespace {

// component = min(value + half a step, 255) >> (8 - precision), which is 0 in a channel that is not stored.
EndpointPair quantise(EndpointPair pair, const HoxModeInfo_BC7& info) {
  for (int channel = 0; channel < 4; ++channel) {
    const int shift = 8 - info.precision(channel);
    for (Color& end : pair) end[channel] = uint8_t(std::min(end[channel] + (1 << shift) / 2, 255) >> shift);
  }
  return pair;
}

struct Subset {
  int number, anchor;
  Members members;
  Pixels pixels;
};

// Gives the subset these endpoints and the indices that go with them, and returns their error. The block has no room
// for the top bit of the anchor's index: where that is set, the endpoints are exchanged and the indices mirrored.
int32_t encodeSubset(const Pass& pass, const Subset& subset, EndpointPair pair, Candidate& candidate) {
  const EndpointPair ends = expandPair(pair, pass.info);
  int32_t error = 0;
  auto indices = candidate.indices.begin();
  for (const IndexSet& set : pass.indexSets()) {
    const Assignment assignment = assignIndices(subset.pixels, ends, set);
    const auto numbers = std::span(subset.members.numbers).first(subset.members.count);
    for (size_t i = 0; i < numbers.size(); ++i) (*indices)[numbers[i]] = uint8_t(assignment.indices[i]);
    if ((*indices)[subset.anchor] >> (set.bits - 1)) {
      for (int c = set.firstChannel; c <= set.lastChannel; ++c) std::swap(pair[0][c], pair[1][c]);
      for (const int pixel : numbers) (*indices)[pixel] ^= uint8_t((1 << set.bits) - 1);
    }
    error += assignment.error;
    ++indices;
  }
  candidate.pairs[subset.number] = pair;
  candidate.error += error;
  return error;
}

}  // namespace

Candidate ownEncodeCandidate_BC7(const Pass& pass, const HoxEndpointEstimate_BC7& estimate) {
  const Partition& partition = partitionOf(pass.info.subsets, estimate.partition);
  Candidate quantised = {pass.mode, estimate.partition, pass.rotation, pass.indexSelection}, refined = quantised;
  for (int s = 0; s < pass.info.subsets; ++s) {
    const Members members(partition, s);
    const Subset subset = {s, partition.anchorOf[s], members, Pixels(pass.tile, members)};
    const int32_t error = encodeSubset(pass, subset, quantise(estimate.pairs[s], pass.info), quantised);
    encodeSubset(pass, subset, refineEndpoints(pass, subset.pixels, quantised.pairs[s], error), refined);
  }
  return refined.error < quantised.error ? refined : quantised;
}

}  // namespace hox::texture
