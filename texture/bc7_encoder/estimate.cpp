// A subset's endpoints are estimated as the ends of its colours' spread along their principal axis,
// and partitions are ranked by the error that these leave.
#include "texture/bc7_encoder/estimate.h"

#include <cfloat>

#include "texture/bc7_encoder/palette.h"
#include "texture/bc7_encoder/principal_axis.h"

namespace hox::texture {
namespace {

constexpr int kBatch = F32x4::kLanes;
constexpr int kMaxSubsets = 3 * kPartitions;

// Many partitions share subsets, so each is listed once. The list runs from large to small, so that those estimated
// together are of a size.
struct Catalogue {
  int count = 0;
  std::array<Members, kMaxSubsets> subsets = {};
  std::array<std::array<uint8_t, 3>, kPartitions> placeOf = {};  // By partition and subset.

  constexpr Catalogue(int subsetsEach, int partitions) {
    std::array<Members, kMaxSubsets> all = {};
    const int total = subsetsEach * partitions;
    for (int i = 0; i < total; ++i) all[i] = Members(partitionOf(subsetsEach, i / subsetsEach), i % subsetsEach);
    for (int size = 16; size > 0; --size) {
      const int firstOfSize = count;
      for (int i = 0; i < total; ++i) {
        if (all[i].count != size) continue;
        int place = firstOfSize;
        while (place < count && subsets[place] != all[i]) ++place;
        if (place == count) subsets[count++] = all[i];
        placeOf[i / subsetsEach][i % subsetsEach] = uint8_t(place);
      }
    }
  }
};

template <int kSubsets, int kPartitionBits>
constexpr Catalogue kCatalogue(kSubsets, 1 << kPartitionBits);

const Catalogue& catalogueOf(const HoxModeInfo_BC7& info) {
  if (info.subsets == 1) return kCatalogue<1, 0>;
  if (info.subsets == 2) return kCatalogue<2, 6>;
  return info.partitionBits == 4 ? kCatalogue<3, 4> : kCatalogue<3, 6>;
}

// The pixels of four subsets, each subset in a lane.
struct Batch {
  int rows;
  I32x4 counts;
  std::array<U32x4, 16> pixels;

  explicit Batch(const std::array<Pixels, kBatch>& subsets)
      : rows(std::max(subsets[0].count, 3)), counts(I32x4::generate([&](int lane) { return subsets[lane].count; })) {
    for (int quad = 0; quad < 4; ++quad) {
      store(&pixels[4 * quad], transpose<uint32_t>({subsets[0].quads[quad], subsets[1].quads[quad],
                                                    subsets[2].quads[quad], subsets[3].quads[quad]}));
    }
  }

  F32x4 sample(int row, int channel) const { return toFloat(as<I32x4>(pixels[row] >> 8 * channel & 0xFF)); }
  F32x4 lanesInUse(int row) const { return as<F32x4>(counts > row); }
};

// mean = sum (1 / n), not sum / n. It can miss the value of a flat subset by a last bit.
MatrixRow meanOf(const Batch& batch) {
  MatrixRow mean = {};
  for (int channel = 0; channel < 3; ++channel) {
    for (int row = 0; row < batch.rows; ++row) mean[channel] += batch.sample(row, channel) & batch.lanesInUse(row);
    mean[channel] = mean[channel] * (1.0f / toFloat(batch.counts));
  }
  return mean;
}

// mean + reach axis, truncated to bytes; alpha is 0.
U32x4 colorAlong(const MatrixRow& mean, const MatrixRow& axis, F32x4 reach) {
  U32x4 color = 0;
  for (int channel = 0; channel < 3; ++channel) {
    color |= as<U32x4>(truncate(clamp(mean[channel] + reach * axis[channel], 0.0f, 255.0f))) << 8 * channel;
  }
  return color;
}

// Alpha takes no part in the axis: it runs from its minimum to its maximum. Two pixels are their own endpoints.
std::array<EndpointPair, kBatch> estimateEndpoints(const Batch& batch) {
  const MatrixRow mean = meanOf(batch);
  const auto centred = [&](int row, int channel) { return batch.sample(row, channel) - mean[channel]; };
  Matrices matrices;
  matrices.rows = batch.rows;
  for (int channel = 0; channel < 3; ++channel) {
    for (int row = 0; row < batch.rows; ++row) {
      matrices.columns[channel][row] = centred(row, channel) & batch.lanesInUse(row);
    }
  }
  const MatrixRow axis = ownPrincipalAxis_32f(matrices);

  F32x4 nearest = FLT_MAX, farthest = -FLT_MAX;
  U8x16 lowest = 255, highest = 0;
  for (int row = 0; row < batch.rows; ++row) {
    const F32x4 reach = (centred(row, 0) * axis[0] + centred(row, 1) * axis[1]) + centred(row, 2) * axis[2];
    nearest = min(nearest, reach);
    farthest = max(farthest, reach);
    lowest = min(lowest, as<U8x16>(batch.pixels[row]));
    highest = max(highest, as<U8x16>(batch.pixels[row]));
  }

  const U32x4 alphaByte = 0xFFu << 8 * kAlpha, twoPixels = as<U32x4>(batch.counts == 2);
  const U32x4 first = colorAlong(mean, axis, nearest) | (as<U32x4>(lowest) & alphaByte);
  const U32x4 last = colorAlong(mean, axis, farthest) | (as<U32x4>(highest) & alphaByte);
  std::array<EndpointPair, kBatch> pairs;
  storeHalves(&pairs, interleave(select(twoPixels, batch.pixels[0], first), select(twoPixels, batch.pixels[1], last)));
  return pairs;
}

struct SubsetEstimate {
  EndpointPair pair;
  int32_t error;  // Alpha counts even in the modes that will not store it.
};

using SubsetEstimates = std::array<SubsetEstimate, kMaxSubsets>;

SubsetEstimates estimateSubsets(const Pass& pass, const Catalogue& catalogue) {
  SubsetEstimates estimates;
  for (int first = 0; first < catalogue.count; first += kBatch) {
    const int count = std::min(kBatch, catalogue.count - first);
    std::array<Pixels, kBatch> subsets;
    for (int i = 0; i < kBatch; ++i) subsets[i] = Pixels(pass.tile, catalogue.subsets[first + std::min(i, count - 1)]);
    const auto pairs = estimateEndpoints(Batch(subsets));
    for (int i = 0; i < count; ++i) {
      SubsetEstimate& estimate = estimates[first + i] = {pairs[i], 0};
      for (const IndexSet& set : pass.indexSets()) estimate.error += errorOf(subsets[i], pairs[i], set);
    }
  }
  return estimates;
}

}  // namespace

Shortlist shortlistPartitions(const Pass& pass) {
  const Catalogue& catalogue = catalogueOf(pass.info);
  const SubsetEstimates subsets = estimateSubsets(pass, catalogue);

  struct Rank {
    int32_t score, partition;
  };
  const int partitions = 1 << pass.info.partitionBits;
  std::array<Rank, kPartitions> ranking;
  for (int p = 0; p < partitions; ++p) {
    ranking[p] = {0, p};
    for (int s = 0; s < pass.info.subsets; ++s) ranking[p].score += subsets[catalogue.placeOf[p][s]].error;
  }

  // An exchange sort, and no other: where it leaves equal scores decides which partitions are tried, and tried first.
  Shortlist shortlist;
  shortlist.count = std::max(1, partitions / 4);
  for (int i = 0; i < shortlist.count; ++i) {
    Rank best = ranking[i];
    for (int j = i + 1; j < partitions; ++j) {
      if (best.score > ranking[j].score) std::swap(best, ranking[j]);
    }
    HoxEndpointEstimate_BC7& estimate = shortlist.estimates[i] = {best.partition, {}};
    for (int s = 0; s < pass.info.subsets; ++s) estimate.pairs[s] = subsets[catalogue.placeOf[best.partition][s]].pair;
  }
  return shortlist;
}

}  // namespace hox::texture
