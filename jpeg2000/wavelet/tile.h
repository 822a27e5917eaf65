// One level of the wavelet of a tile: forward down the columns and then along the rows, inverse the other way round.
#pragma once

#include "jpeg2000/wavelet/column_walk.h"
#include "jpeg2000/wavelet/row_walk.h"

namespace hox::wavelet {

// The lines of a tile in one direction.
struct Axis {
  ptrdiff_t length;
  bool startsHigh;

  ptrdiff_t lows() const { return (length + !startsHigh) / 2; }
  bool isHigh(ptrdiff_t position) const { return (position & 1) != startsHigh; }

  // Between positions and their places when the lows come first.
  ptrdiff_t placeOf(ptrdiff_t position) const { return position / 2 + (isHigh(position) ? lows() : 0); }
  ptrdiff_t positionOf(ptrdiff_t place) const {
    return place < lows() ? 2 * place + startsHigh : 2 * (place - lows()) + !startsHigh;
  }
};

struct Tile {
  Axis across, down;

  explicit Tile(const HoxTileRect* pTile) {
    const auto rect = load<HoxTileRect>(pTile);
    across = {rect.width, (rect.x0 & 1) != 0};
    down = {rect.height, (rect.y0 & 1) != 0};
  }

  bool empty() const { return across.length < 1 || down.length < 1; }

  // Of the copy of the tile in the work buffer.
  ptrdiff_t copyStep(ptrdiff_t sampleBytes) const { return roundUp(across.length * sampleBytes, 32); }
};

// Shorter lines have rules of their own: a single sample, and for the 5/3 wavelet a single pair.
template <class Scheme>
inline constexpr int kShortestLifted = Scheme::kSteps == 2 ? 3 : 2;

template <Direction kDirection, class T, class Source, class Target>
void transformShortLine(Source source, Target target, Axis axis) {
  const auto read = [&](int position) -> int32_t { return load<T>(source.at(position)); };
  const auto write = [&](int position, int32_t value) { store(target.at(position), T(value)); };
  if (axis.length == 1) {
    const int32_t gain = axis.startsHigh ? 2 : 1;
    return write(0, kDirection == kForward ? wrappingMul(read(0), gain) : read(0) / gain);
  }
  const int lowPosition = axis.startsHigh ? 1 : 0, highPosition = 1 - lowPosition;
  int32_t low = read(lowPosition), high = read(highPosition);
  if constexpr (kDirection == kForward) {
    high = wrappingSub(high, low);
    low = wrappingAdd(low, wrappingAdd(high, 1) >> 1);
  } else {
    low = wrappingSub(low, wrappingAdd(high, 1) >> 1);
    high = wrappingAdd(high, low);
  }
  write(lowPosition, low);
  write(highPosition, high);
}

template <class Scheme, class Source, class Target>
void transformRow(Source source, Target target, Axis axis) {
  if (axis.length >= kShortestLifted<Scheme>) {
    liftRow<SymmetricExtension, Scheme>(source, target, axis.length, axis.startsHigh);
  } else {
    transformShortLine<Scheme::kDirection, typename Scheme::Sample>(source, target, axis);
  }
}

// Low and high rows stay at their positions. The target may be the source itself.
template <class Scheme, class T>
void transformColumns(Plane<const T> source, Plane<T> target, Tile tile) {
  const Columns<const T> from = wholeColumns(source);
  const Columns<T> to = wholeColumns(target);
  if (tile.down.length >= kShortestLifted<Scheme>) {
    return liftColumns<SymmetricExtension, Scheme>(from, to, tile.across.length, tile.down.length,
                                                   tile.down.startsHigh);
  }
  for (ptrdiff_t x = 0; x < tile.across.length; ++x) {
    transformShortLine<Scheme::kDirection, T>(from.fromColumn(x), to.fromColumn(x), tile.down);
  }
}

// Whether `first` is the lowest member of its cycle. For the shuffles here that takes a few steps on average.
template <class Permutation>
bool leadsCycle(ptrdiff_t first, Permutation next) {
  ptrdiff_t member = next(first);
  while (member > first) member = next(member);
  return member == first;
}

// Makes each row y from row sourceOf(y) by move(from, to). Following the permutation's cycles, one spare row will do.
template <class T, class SourceOf, class Move>
void permuteRows(Plane<T> plane, Tile tile, T* spare, SourceOf sourceOf, Move move) {
  for (ptrdiff_t first = 0; first < tile.down.length; ++first) {
    if (!leadsCycle(first, sourceOf)) continue;
    std::memcpy(static_cast<void*>(spare), static_cast<void*>(plane.row(first)), tile.across.length * sizeof(T));
    ptrdiff_t y = first;
    for (; sourceOf(y) != first; y = sourceOf(y)) move(plane.row(sourceOf(y)), plane.row(y));
    move(spare, plane.row(y));
  }
}

// The columns are lifted where they lie, and each row is transformed on its way to or from its place in the quadrants.
template <class Scheme, class T>
void transformInPlace(Plane<T> plane, Tile tile, uint8_t* buffer) {
  if (tile.empty()) return;
  const Axis across = tile.across, down = tile.down;
  T shortRow[kShortestLifted<Scheme> - 1];  // The smallest tiles come with an empty buffer.
  T* spare = across.length < kShortestLifted<Scheme> ? shortRow : reinterpret_cast<T*>(buffer);
  const auto quadrantRow = [=](auto* row) { return splitRow(row, row + across.lows(), across.startsHigh); };

  if constexpr (Scheme::kDirection == kForward) {
    transformColumns<Scheme>(plane.readOnly(), plane, tile);
    permuteRows(
        plane, tile, spare, [=](ptrdiff_t place) { return down.positionOf(place); },
        [=](const T* from, T* to) { transformRow<Scheme>(WholeRow<const T>{from}, quadrantRow(to), across); });
  } else {
    permuteRows(
        plane, tile, spare, [=](ptrdiff_t position) { return down.placeOf(position); },
        [=](const T* from, T* to) { transformRow<Scheme>(quadrantRow(from), WholeRow<T>{to}, across); });
    transformColumns<Scheme>(plane.readOnly(), plane, tile);
  }
}

// The planes LL, LH, HL and HH.
template <class T>
class Bands {
 public:
  Bands(T* const* origins, const int32_t* steps) {
    for (int i = 0; i < 4; ++i) planes_[i] = {origins[i], load<int32_t>(steps + i)};
  }

  SplitRow<T> row(Tile tile, ptrdiff_t position) const {
    const int down = tile.down.isHigh(position) ? 1 : 0;
    const Plane<T> lowAcross = planes_[down], highAcross = planes_[2 + down];
    return splitRow(lowAcross.row(position / 2), highAcross.row(position / 2), tile.across.startsHigh);
  }

 private:
  Plane<T> planes_[4];
};

// The copying forms hold the tile in the buffer between their two passes. So the whole source is read before anything
// is written to the destination, and the two may overlap.

template <class Scheme, class T>
void transformToBands(Plane<const T> source, Bands<T> bands, Tile tile, uint8_t* buffer) {
  const auto copy = planeOf<T>(buffer, tile.copyStep(sizeof(T)));
  transformColumns<Scheme>(source, copy, tile);
  for (ptrdiff_t y = 0; y < tile.down.length; ++y) {
    transformRow<Scheme>(WholeRow<const T>{copy.row(y)}, bands.row(tile, y), tile.across);
  }
}

template <class Scheme, class T>
void transformFromBands(Bands<const T> bands, Plane<T> target, Tile tile, uint8_t* buffer) {
  const auto copy = planeOf<T>(buffer, tile.copyStep(sizeof(T)));
  for (ptrdiff_t y = 0; y < tile.down.length; ++y) {
    transformRow<Scheme>(bands.row(tile, y), WholeRow<T>{copy.row(y)}, tile.across);
  }
  transformColumns<Scheme>(copy.readOnly(), target, tile);
}

// The checks and the buffer sizes that both wavelets share

inline HoxStatus checkInPlace(const void* samples, int32_t step, const HoxTileRect* pTile, const uint8_t* pBuffer) {
  return firstError(checkPlane(samples, step), checkPointers(pTile, pBuffer));
}

template <class T>
HoxStatus checkCopying(const void* samples, int32_t step, T* const pBand[4], const int32_t bandStep[4],
                       const HoxTileRect* pTile, const uint8_t* pBuffer) {
  if (const HoxStatus status = firstError(checkPointers(samples, pBand, bandStep, pTile, pBuffer), checkSteps(step),
                                          checkPointerArray<4>(pBand)))
    return status;
  const auto steps = load<std::array<int32_t, 4>>(bandStep);
  const Tile tile(pTile);
  return firstError(checkSteps(steps[0], steps[1], steps[2], steps[3]),
                    checkLengths(tile.across.length, tile.down.length));
}

enum Form { kInPlace, kCopying };

// The work line has room for the longer side and its extension. A negative side counts as 0.
template <class Scheme>
HoxStatus reportBufferSize(Form form, Tile tile, int32_t* pSize) {
  constexpr ptrdiff_t kSampleBytes = sizeof(typename Scheme::Sample);
  const ptrdiff_t longerSide = std::max(tile.across.length, tile.down.length);
  ptrdiff_t bytes = longerSide < kShortestLifted<Scheme> ? 0 : (longerSide + 2 * Scheme::kSteps) * kSampleBytes;
  if (bytes > INT32_MAX) return hoxStatusBadSize;
  if (form == kCopying && !tile.empty()) bytes += tile.copyStep(kSampleBytes) * tile.down.length;
  if (bytes > INT32_MAX) return hoxStatusBadSize;
  store(pSize, int32_t(bytes));
  return hoxStatusOk;
}

}  // namespace hox::wavelet
