// The coding model of ISO/IEC 15444-1, Annex D: the passes, and the context in which each decision is coded.
#pragma once

#include <array>
#include <bit>

#include "jpeg2000/codeblock/patches.h"

namespace hox::codeblock {

// Coefficients are a sign and a magnitude.
inline constexpr int kMaxBitPlanes = 31;
inline constexpr uint32_t kMagnitudeBits = 0x7FFF'FFFF;

// Each plane has these passes, in this order; the first plane has only the last.
enum HoxJ2kPassKind { kSignificancePass, kRefinementPass, kCleanupPass };
inline constexpr int kMaxPasses = 3 * kMaxBitPlanes - 2;

// Below this plane, all passes but the cleanup are raw.
constexpr int bypassPlaneOf(int nBitPlanes, HoxJ2kCodeBlockStyle style) {
  return style & hoxJ2kSelectiveBypass ? std::max(nBitPlanes, 4) - 4 : 0;
}

constexpr bool isRaw(HoxJ2kPassKind kind, int plane, int bypassPlane) {
  return kind != kCleanupPass && plane < bypassPlane;
}

// From 2 on, a context is the standard's label plus 2.
enum Context : uint8_t {
  kUniformContext = 0,
  kRunLengthContext = 1,
  kZeroContexts = 2,
  kSignContexts = 11,
  kRefinementContexts = 16,
  kContextCount = 19
};

// Ends each cleanup pass under hoxJ2kSegmentationSymbol, in the uniform context.
inline constexpr uint8_t kSegmentationSymbol[] = {1, 0, 1, 0};

// Surroundings index a table once their east column has moved down into the gap after the west one.
using ContextTable = std::array<uint8_t, 512>;
constexpr uint32_t fold(uint32_t surroundings) { return (surroundings | surroundings >> 9) & 0x1FF; }

template <class EntryFor>
constexpr ContextTable tabulateSurroundings(EntryFor entryFor) {
  ContextTable table{};
  for (uint32_t index = 0; index < table.size(); ++index) table[index] = uint8_t(entryFor(index | index << 9));
  return table;
}

// Zero coding: Table D.1, by the numbers of significant neighbours.

inline constexpr uint32_t kHorizontal = bitsOf(kWest, kEast);
inline constexpr uint32_t kVertical = bitsOf(kNorth, kSouth);
inline constexpr uint32_t kDiagonal = bitsOf(kNorthWest, kSouthWest, kNorthEast, kSouthEast);

// `along` counts in the direction in which the sub-band is low-pass.
constexpr int directionalLabel(int along, int across, int diagonal) {
  if (along == 2) return 8;
  if (along == 1) return across > 0 ? 7 : diagonal > 0 ? 6 : 5;
  return across > 0 ? 2 + across : std::min(diagonal, 2);
}

constexpr int diagonalLabel(int direct, int diagonal) {
  if (diagonal >= 3) return 8;
  return 3 * diagonal + std::min(direct, diagonal == 2 ? 1 : 2);
}

template <HoxJ2kSubband kSubband>
inline constexpr ContextTable kZeroCoding = tabulateSurroundings([](uint32_t significant) {
  const int h = std::popcount(significant & kHorizontal), v = std::popcount(significant & kVertical);
  const int d = std::popcount(significant & kDiagonal);
  if (kSubband == hoxJ2kHH) return kZeroContexts + diagonalLabel(h + v, d);
  return kZeroContexts + (kSubband == hoxJ2kHL ? directionalLabel(v, h, d) : directionalLabel(h, v, d));
});

inline const ContextTable& zeroCodingTable(HoxJ2kSubband subband) {
  if (subband == hoxJ2kHH) return kZeroCoding<hoxJ2kHH>;
  return subband == hoxJ2kHL ? kZeroCoding<hoxJ2kHL> : kZeroCoding<hoxJ2kLL>;
}

inline uint32_t zeroContext(const ContextTable& table, const Neighbourhood& around, int place) {
  return table[fold(uint32_t(around.significant >> place) & (kHorizontal | kVertical | kDiagonal))];
}

// Sign coding: Table D.3. In its index each direct neighbour has its significance, and its sign in the bit below.
// An entry is twice the context, plus the sign that is expected: the decision says whether the sign differs from it.

inline constexpr ContextTable kSignCoding = tabulateSurroundings([](uint32_t neighbours) {
  const auto vote = [=](Bearing at) { return int(neighbours >> at & 1) * (neighbours >> (at - 1) & 1 ? -1 : 1); };
  const int h = std::clamp(vote(kWest) + vote(kEast), -1, 1), v = std::clamp(vote(kNorth) + vote(kSouth), -1, 1);
  const int leaning = 3 * h + v;
  return leaning < 0 ? 2 * (kSignContexts - leaning) + 1 : 2 * (kSignContexts + leaning);
});

inline uint32_t signContextAndGuess(const Neighbourhood& around, int place) {
  constexpr uint32_t kDirect = kHorizontal | kVertical;
  const uint32_t significant = uint32_t(around.significant >> place), negative = uint32_t(around.negative >> place);
  return kSignCoding[fold((significant & kDirect) | (negative & kDirect) >> 1)];
}

// Magnitude refinement: Table D.4. A first refinement has one context without significant neighbours and the next
// with them; later ones have the third.
class RefinementContexts {
 public:
  explicit RefinementContexts(const PatchSite& site)
      : refined_(site.patch.refined), busy_(site.neighbourhood().withSignificantNeighbour() | refined_) {}

  uint32_t at(int place) const { return kRefinementContexts + (busy_ >> place & 1) + (refined_ >> place & 1); }

 private:
  Mask refined_;
  Mask busy_;
};

// What each pass codes in a patch. Significance propagation adds to its candidates as it goes.

inline Mask significanceCandidates(const PatchSite& site, const Neighbourhood& around) {
  return site.coefficients & around.insignificant() & around.withSignificantNeighbour();
}

inline Mask refinementCandidates(const PatchSite& site) {
  return site.coefficients & site.patch.significant >> kCentre & ~site.patch.visited;
}

inline Mask cleanupCandidates(const PatchSite& site) {
  return site.coefficients & ~(site.patch.significant >> kCentre | site.patch.visited);
}

}  // namespace hox::codeblock
