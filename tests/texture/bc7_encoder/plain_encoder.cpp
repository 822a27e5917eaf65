// The BC7 search, one trial and one pixel at a time. Scans stop early and hopeless trials are abandoned, so that it is
// a fair opponent in the benchmarks too.
#include "tests/texture/bc7_encoder/plain_encoder.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "tests/texture/bc7_encoder/plain_axis.h"
#include "texture/bptc_tables.h"

namespace hox::test::texture_bc7_encoder {
namespace {

using hox::texture::HoxModeInfo_BC7, hox::texture::ownModeTable_BC7, hox::texture::ownWeightTable_BC7;
using hox::texture::Partition, hox::texture::partitionOf, hox::texture::kPartitions;

// Encodes a tile by trying every rotation and index selection of the mode, each as one Pass over a
// shared best error and block. A pass scores all partitions with quick estimates, then quantises
// and refines the best quarter of them. Endpoints are 8-bit values in the estimate, are stored at
// the mode's precision from encodeCandidate on, and go through expand before a palette is made
// from them. A later candidate must be strictly better to win, so the order of the trials decides
// ties and thus the exact block.
constexpr int kAlpha = 3;

using Pair = std::array<Rgba, 2>;
using Pairs = std::array<Pair, 3>;
using Palette = std::array<Rgba, 16>;
using Indices = std::array<int, 16>;

struct Pass {
  RgbaTile tile;
  int mode, rotation, selection;
  // The members from here on are computed from mode and selection, so they must stay declared
  // after them.
  const HoxModeInfo_BC7& info = ownModeTable_BC7[mode];
  int colorWidth = selection ? info.secondaryIndexBits : info.primaryIndexBits;
  // A width of 0 means that alpha has no indices of its own and follows the colour index.
  int alphaWidth = selection ? info.primaryIndexBits : info.secondaryIndexBits;
};

struct Members {
  RgbaTile pixels;
  int count = 0;
};

Members membersOf(const Pass& pass, const Partition& partition, int subset) {
  Members members;
  for (int i = 0; i < 16; ++i) {
    // Members are packed to the front in tile order, and entries from count on are not set.
    if (partition.subsetOf[i] == subset) members.pixels[members.count++] = pass.tile[i];
  }
  return members;
}

// Palettes

Pair expand(const Pass& pass, Pair pair) {
  for (Rgba& endpoint : pair) {
    for (int c = 0; c < 4; ++c) {
      // Repeats the top bits in the low ones, so that the largest value becomes 255: with 5 bits,
      // 30 gives 240 | 7 = 247. One repeat fills the byte only from 4 bits up. A channel without
      // bits reads as 255.
      const int bits = pass.info.precision(c), top = endpoint[c] << (8 - bits) & 255;
      endpoint[c] = uint8_t(bits == 0 ? 255 : top | top >> bits);
    }
  }
  return pair;
}

Palette interpolate(const Pass& pass, const Pair& ends) {
  Palette palette;
  for (int c = 0; c < 4; ++c) {
    const int width = c == kAlpha && pass.alphaWidth ? pass.alphaWidth : pass.colorWidth;
    // Each channel is filled only as far as its own index width reaches, and scan must be given
    // the same width so as not to read beyond.
    for (int k = 0; k < 1 << width; ++k) {
      const int weight = ownWeightTable_BC7[width][k];
      // The 32 rounds to nearest: a weight of 21 between 0 and 255 gives (5355 + 32) >> 6 = 84.
      palette[k][c] = uint8_t(((64 - weight) * ends[0][c] + weight * ends[1][c] + 32) >> 6);
    }
  }
  return palette;
}

// Walks along the palette until the distance rises or reaches 0, as distances along a line fall
// and then rise. Distances of 9, 4, 4, 1, 6 give index 3, but 9, 4, 5, 1 stop at index 1. Of equal
// distances the first keeps the index.
template <int kFirstChannel, int kLastChannel>
int scan(const Rgba& pixel, const Palette& palette, int width, int& index) {
  int best = INT_MAX;
  for (int k = 0; k < 1 << width && best > 0; ++k) {
    int distance = 0;
    for (int c = kFirstChannel; c <= kLastChannel; ++c) {
      distance += (pixel[c] - palette[k][c]) * (pixel[c] - palette[k][c]);
    }
    if (distance > best) break;
    if (distance < best) index = k;
    best = distance;
  }
  return best;
}

struct Match {
  int error = 0, colorIndex = 0, alphaIndex = 0;
};

inline Match match(const Pass& pass, const Rgba& pixel, const Palette& palette) {
  Match found;
  // With shared indices one scan weighs all four channels together. Otherwise colour and alpha
  // each find their own best index, and the errors add up.
  if (pass.alphaWidth == 0) {
    found.error = scan<0, 3>(pixel, palette, pass.colorWidth, found.colorIndex);
  } else {
    found.error = scan<0, 2>(pixel, palette, pass.colorWidth, found.colorIndex) +
                  scan<3, 3>(pixel, palette, pass.alphaWidth, found.alphaIndex);
  }
  return found;
}

// Takes endpoints already expanded to 8 bits. An error equal to the threshold is still returned
// exactly, and a larger one becomes INT_MAX, which no caller can take for an improvement.
int subsetError(const Pass& pass, const Members& members, const Pair& ends, int threshold) {
  const Palette palette = interpolate(pass, ends);
  int error = 0;
  for (int i = 0; i < members.count; ++i) {
    error += match(pass, members.pixels[i], palette).error;
    if (error > threshold) return INT_MAX;
  }
  return error;
}

// The estimate

Pair estimateEndpoints(const Members& members) {
  // Two pixels are their own best endpoints, and plainPrincipalAxis needs at least three rows.
  if (members.count == 2) return {members.pixels[0], members.pixels[1]};
  Float3 mean = {};
  std::array<Float3, 16> centred;
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < members.count; ++k) mean[c] += members.pixels[k][c];
    // Multiplying by the reciprocal can round differently from a division, and a last bit here can
    // move an endpoint.
    mean[c] *= 1.0f / float(members.count);
    for (int k = 0; k < members.count; ++k) centred[k][c] = members.pixels[k][c] - mean[c];
  }
  const Float3 axis = plainPrincipalAxis(centred, members.count);

  // Alpha starts with the ends reversed, 255 for the minimum and 0 for the maximum, so that the
  // first pixel replaces both. The axis covers colour only, and alpha simply takes its range.
  Pair pair = {{{0, 0, 0, 255}, {0, 0, 0, 0}}};
  float reach[2] = {1e9f, -1e9f};
  for (int k = 0; k < members.count; ++k) {
    const float projection = (centred[k][0] * axis[0] + centred[k][1] * axis[1]) + centred[k][2] * axis[2];
    reach[0] = std::min(reach[0], projection);
    reach[1] = std::max(reach[1], projection);
    pair[0][kAlpha] = std::min(pair[0][kAlpha], members.pixels[k][kAlpha]);
    pair[1][kAlpha] = std::max(pair[1][kAlpha], members.pixels[k][kAlpha]);
  }
  for (int end = 0; end < 2; ++end) {
    // The conversion drops the fraction, so 99.9 becomes 99. The clamp is needed because the line
    // can leave the colour cube.
    for (int c = 0; c < 3; ++c) pair[end][c] = uint8_t(std::clamp(mean[c] + reach[end] * axis[c], 0.0f, 255.0f));
  }
  return pair;
}

int estimatePartition(const Pass& pass, const Partition& partition, Pairs& estimate) {
  int score = 0;
  for (int s = 0; s < pass.info.subsets; ++s) {
    const Members members = membersOf(pass, partition, s);
    estimate[s] = estimateEndpoints(members);
    // The score uses the endpoints before quantisation, so it ranks partitions but is not the
    // error of any block. The threshold of INT_MAX keeps the sum complete.
    score += subsetError(pass, members, estimate[s], INT_MAX);
  }
  return score;
}

// Refinement

struct Refinement {
  const Pass& pass;
  Members members;
  // Refers to the caller's endpoints, which improve in place. The error beside it is the one to
  // beat and only ever falls.
  Pair& pair;
  int error;

  struct Found {
    int value, error;
  };

  Found searchComponent(int end, int c) const {
    const int bits = pass.info.precision(c);
    Found best = {pair[end][c], error};
    Pair trial = pair;
    // Steps halve from half the range down to 1, so 5 bits give 16, 8, 4, 2 and 1.
    for (int step = 1 << (bits - 1); step > 0; step /= 2) {
      // Both values are fixed before either is tried, so they lie on either side of the same
      // centre even if the first one wins. From 20 with a step of 16 they are 4 and 36, and 36
      // does not fit in 5 bits.
      for (const int value : {best.value - step, best.value + step}) {
        if (value < 0 || value >= 1 << bits) continue;
        trial[end][c] = uint8_t(value);
        const int trialError = subsetError(pass, members, expand(pass, trial), best.error);
        if (trialError < best.error) best = {value, trialError};
      }
    }
    return best;
  }

  void alternate(int c) {
    // Both ends are searched from the same start and only the better result is applied, end 1 on a
    // tie. After that the ends take turns until a search brings no gain, which must happen because
    // the error falls each time.
    const Found first = searchComponent(0, c), second = searchComponent(1, c);
    int end = second.error > first.error ? 0 : 1;
    for (Found found = end == 0 ? first : second; found.error < error; found = searchComponent(end, c)) {
      pair[end][c] = uint8_t(found.value);
      error = found.error;
      end = 1 - end;
    }
  }

  // Moves both ends at once, which can leave a spot where moving either end alone does not help.
  // It tries up to 11 by 11 pairs around the starting values and keeps the lower end from passing
  // the upper.
  void searchWindow(int c) {
    if (error == 0) return;
    const int lower = pair[0][c] > pair[1][c] ? 1 : 0, upper = 1 - lower, top = (1 << pass.info.precision(c)) - 1;
    // The centres are copied because an improvement changes the pair while the loops still run.
    const int low = pair[lower][c], high = pair[upper][c];
    Pair trial = pair;
    for (int outer = std::max(low - 5, 0); outer <= std::min(low + 5, top); ++outer) {
      for (int inner = std::max(high - 5, outer); inner <= std::min(high + 5, top); ++inner) {
        trial[lower][c] = uint8_t(outer);
        trial[upper][c] = uint8_t(inner);
        const int trialError = subsetError(pass, members, expand(pass, trial), error);
        if (trialError >= error) continue;
        pair = trial;
        error = trialError;
      }
    }
  }

  void run() {
    // Alpha without bits must be left out, as searchComponent would shift by -1.
    const int channels = pass.info.precision(kAlpha) ? 4 : 3;
    for (int c = 0; c < channels; ++c) alternate(c);
    for (int c = 0; c < channels; ++c) searchWindow(c);
  }
};

// Candidates

struct Encoding {
  Pairs pairs;
  Indices colorIndices = {}, alphaIndices = {};
  std::array<int, 3> errors = {};

  int error() const { return errors[0] + errors[1] + errors[2]; }
};

Encoding assignIndices(const Pass& pass, const Partition& partition, const Pairs& pairs) {
  Encoding encoding{pairs};
  for (int s = 0; s < pass.info.subsets; ++s) {
    const Palette palette = interpolate(pass, expand(pass, pairs[s]));
    for (int i = 0; i < 16; ++i) {
      if (partition.subsetOf[i] != s) continue;
      const Match found = match(pass, pass.tile[i], palette);
      encoding.colorIndices[i] = found.colorIndex;
      encoding.alphaIndices[i] = found.alphaIndex;
      encoding.errors[s] += found.error;
    }
    // The top bit of the anchor's index is not stored, so it must be 0. If it is not, swapping the
    // ends and mirroring the subset's indices picks the same colours: with 3 bits an anchor index
    // of 5 becomes 2. Colour and alpha are swapped apart when each has its own indices.
    const auto fixAnchor = [&](Indices& indices, int width, int firstChannel, int lastChannel) {
      if (indices[partition.anchorOf[s]] < 1 << (width - 1)) return;
      for (int c = firstChannel; c <= lastChannel; ++c) std::swap(encoding.pairs[s][0][c], encoding.pairs[s][1][c]);
      for (int i = 0; i < 16; ++i) {
        if (partition.subsetOf[i] == s) indices[i] = (1 << width) - 1 - indices[i];
      }
    };
    fixAnchor(encoding.colorIndices, pass.colorWidth, 0, pass.alphaWidth ? 2 : 3);
    if (pass.alphaWidth) fixAnchor(encoding.alphaIndices, pass.alphaWidth, 3, 3);
  }
  return encoding;
}

Encoding encodeCandidate(const Pass& pass, const Partition& partition, Pairs pairs) {
  for (Pair& pair : pairs) {
    for (Rgba& endpoint : pair) {
      for (int c = 0; c < 4; ++c) {
        const int bits = pass.info.precision(c);
        if (bits == 0) endpoint[c] = 255;
        // Adds half a step to round to nearest. With 5 bits, 252 + 4 would give 256 >> 3 = 32, one
        // too many, so the sum is held at 255.
        if (bits > 0 && bits < 8) endpoint[c] = uint8_t(std::min(endpoint[c] + (1 << (7 - bits)), 255) >> (8 - bits));
      }
    }
  }
  const Encoding first = assignIndices(pass, partition, pairs);
  // Refinement starts from the ends as the anchors have ordered them.
  pairs = first.pairs;
  for (int s = 0; s < pass.info.subsets; ++s) {
    Refinement{pass, membersOf(pass, partition, s), pairs[s], first.errors[s]}.run();
  }
  const Encoding second = assignIndices(pass, partition, pairs);
  // Indices are assigned afresh to the refined ends, and the first encoding stays if the second is
  // no better.
  return first.error() > second.error() ? second : first;
}

Bc7Block pack(const Pass& pass, int partitionNumber, const Encoding& encoding) {
  const HoxModeInfo_BC7& info = pass.info;
  Bc7Block block = {};
  int position = 0;
  const auto put = [&](int value, int bits) {
    // Fields fill the block from the lowest bit of the first byte upwards, and a width of zero or
    // less writes nothing.
    for (int bit = 0; bit < bits; ++bit, ++position) block[position / 8] |= uint8_t((value >> bit & 1) << position % 8);
  };
  put(1 << pass.mode, pass.mode + 1);
  put(partitionNumber, info.partitionBits);
  put(pass.rotation, info.rotationBits);
  put(pass.selection, info.indexSelectionBits);

  int ones[6] = {}, votes[6] = {};
  for (int c = 0; c < 4; ++c) {
    for (int endpoint = 0; endpoint < 2 * info.subsets; ++endpoint) {
      int value = encoding.pairs[endpoint / 2][endpoint % 2][c];
      if (info.colorBits[c] != info.precision(c)) {
        // Spreads the endpoints over the p-bits: 2 p-bits for 4 endpoints give 0, 0, 1, 1, shared
        // within a subset, while 6 for 6 give one each.
        const int pBit = info.pBits * endpoint / (2 * info.subsets);
        ones[pBit] += value & 1;
        ++votes[pBit];
        value >>= 1;
      }
      put(value, info.colorBits[c]);
    }
  }
  // Channels that share a p-bit may want different last bits, so the majority decides and a tie
  // gives 0. This happens after scoring, so the decoded error can differ from the candidate's.
  for (int k = 0; k < info.pBits; ++k) put(ones[k] > votes[k] >> 1, 1);

  const Partition& partition = partitionOf(info.subsets, partitionNumber);
  const Indices& primary = pass.selection ? encoding.alphaIndices : encoding.colorIndices;
  const Indices& secondary = pass.selection ? encoding.colorIndices : encoding.alphaIndices;
  for (int i = 0; i < 16; ++i) put(primary[i], info.primaryIndexBits - partition.isAnchor(i));
  // The second set has a single anchor, pixel 0. In modes without it the width here is 0 or -1,
  // and nothing is written.
  for (int i = 0; i < 16; ++i) put(secondary[i], info.secondaryIndexBits - (i == 0));
  return block;
}

void runPass(const Pass& pass, int& bestError, Bc7Block& best) {
  // Keeps 16 of 64 partitions, 4 of 16, and the only one where there is no choice.
  const int partitions = 1 << pass.info.partitionBits, kept = std::max(1, partitions >> 2);
  // The zeros matter, since encodeCandidate quantises all three pairs even if the mode has fewer
  // subsets.
  std::array<Pairs, kPartitions> estimates = {};
  std::array<int, kPartitions> scores, order;
  std::iota(order.begin(), order.end(), 0);
  for (int p = 0; p < partitions; ++p) {
    scores[p] = estimatePartition(pass, partitionOf(pass.info.subsets, p), estimates[p]);
  }
  // Sorts only the places that are kept. Swaps can reorder equal scores, so another sort might try
  // other partitions. The estimates stay in place and are looked up by partition number.
  for (int i = 0; i < kept; ++i) {
    for (int j = i + 1; j < partitions; ++j) {
      if (scores[i] <= scores[j]) continue;
      std::swap(scores[i], scores[j]);
      std::swap(order[i], order[j]);
    }
  }
  for (int k = 0; k < kept && bestError > 0; ++k) {
    const Encoding candidate = encodeCandidate(pass, partitionOf(pass.info.subsets, order[k]), estimates[order[k]]);
    if (bestError <= candidate.error()) continue;
    bestError = candidate.error();
    best = pack(pass, order[k], candidate);
  }
}

}  // namespace

Bc7Block plainEncodeBc7(const RgbaTile& tile, int mode) {
  const HoxModeInfo_BC7& info = ownModeTable_BC7[mode];
  int bestError = INT_MAX;
  Bc7Block best = {};
  for (int rotation = 0; rotation < 1 << info.rotationBits; ++rotation) {
    RgbaTile rotated = tile;
    // Rotation 1 swaps alpha with red, 2 with green and 3 with blue, while 0 swaps alpha with
    // itself.
    for (Rgba& pixel : rotated) std::swap(pixel[(rotation + 3) % 4], pixel[kAlpha]);
    for (int selection = 0; selection < 1 << info.indexSelectionBits && bestError > 0; ++selection) {
      runPass({rotated, mode, rotation, selection}, bestError, best);
    }
  }
  return best;
}

}  // namespace hox::test::texture_bc7_encoder
