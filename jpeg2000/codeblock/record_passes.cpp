#include "jpeg2000/codeblock/record_passes.h"

namespace hox::codeblock {
namespace {

// How much squared error a decision removes, by the coefficient's window. The Mid tables suppose that the decoder
// settles on the middle of the range left, the Exact ones that it learns the value.

using DistortionTable = std::array<int16_t, 128>;
constexpr int kPlaneBit = 64;

template <class EntryFor>
constexpr DistortionTable tabulateWindows(EntryFor entryFor) {
  DistortionTable table{};
  for (int window = 0; window < std::ssize(table); ++window) table[window] = int16_t(entryFor(window));
  return table;
}

// A coefficient that stays insignificant gains nothing.
constexpr DistortionTable sigDistMid = tabulateWindows([](int w) { return w < kPlaneBit ? 0 : 384 * (w - 48); });
constexpr DistortionTable sigDistExact = tabulateWindows([](int w) { return w < kPlaneBit ? 0 : 2 * w * w; });
constexpr DistortionTable refDistMid = tabulateWindows([](int w) { return 128 * (std::max(w - 64, 64 - w) - 16); });
constexpr DistortionTable refDistExact = tabulateWindows([](int w) { return 2 * (w - 64) * (w - 64); });

// Sixteen bytes of `columns`, four to a column, spread to the sixteen places from kFirstPlace on.
template <int kFirstPlace, int kFirstByte>
U8x16 spreadToPlaces(U8x16 columns) {
  constexpr U8x16 kIndices = laneIndices<uint8_t>([](int lane) {
    const int column = (kFirstPlace + lane) / kColumnBits, row = (kFirstPlace + lane) % kColumnBits;
    return row < kStripeRows ? column * kStripeRows + row - kFirstByte : -1;
  });
  return lookupBytes(columns, kIndices);
}

// Makes `plane` the current one. The signs are plane 31.
void cutWindows(PatchSamples& samples, int plane) {
  const auto twoColumns = [&](int first) {
    const auto windowsOf = [&](int column) { return as<I32x4>(samples.columns[column] << (31 - plane) >> 25); };
    return narrow(windowsOf(first), windowsOf(first + 1));
  };
  const U8x16 left = narrowUnsigned(twoColumns(0), twoColumns(2)), right = narrowUnsigned(twoColumns(4), twoColumns(6));
  const U8x16 thirds[] = {spreadToPlaces<0, 0>(left), spreadToPlaces<16, 8>(window<8>(left, right)),
                          spreadToPlaces<32, 16>(right)};
  Mask ones = 0;
  for (int i = 0; i < 3; ++i) {
    store(&samples.windows[16 * i], thirds[i]);
    ones |= Mask{byteMask(thirds[i] + thirds[i])} << 16 * i;
  }
  samples.ones = ones;
}

void readWholePatch(const int32_t* src, ptrdiff_t step, PatchSamples& samples) {
  for (int x = 0; x < kPatchColumns; x += 4) {
    const auto row = [&](int y) { return load<U32x4>(advanceBytes(src, y * step) + x); };
    const std::array columns = transpose(std::array{row(0), row(1), row(2), row(3)});
    std::copy(columns.begin(), columns.end(), &samples.columns[x]);
  }
}

// At the right and bottom edges, where zeros stand in for the missing coefficients.
void readPartOfPatch(const int32_t* src, ptrdiff_t step, int columns, int rows, PatchSamples& samples) {
  int32_t padded[kStripeRows][kPatchColumns] = {};
  for (int y = 0; y < rows; ++y) std::memcpy(padded[y], advanceBytes(src, y * step), columns * sizeof *src);
  readWholePatch(padded[0], sizeof padded[0], samples);
}

// Records zero-coding and sign decisions. Whether a coefficient becomes significant cannot be predicted, so nothing
// here branches on it: the sign is always written, and kept only if it is due.
template <bool kRaw>
struct SignificanceWriter {
  const ContextTable& zeroCoding;
  const DistortionTable& gains;
  Decision* out;
  uint32_t distortion = 0;

  void writeZeroCodingAndSign(const Neighbourhood& around, int place, uint32_t window) {
    const uint32_t bit = window / kPlaneBit;
    *out++ = decisionOf(kRaw ? 0 : zeroContext(zeroCoding, around, place), bit);
    writeSign(around, place, window);
  }

  void writeSign(const Neighbourhood& around, int place, uint32_t window) {
    const uint32_t sign = around.negative >> place >> kCentre & 1;
    *out = Decision(kRaw ? sign : signContextAndGuess(around, place) ^ sign);
    out += window / kPlaneBit;
    distortion += gains[window];
  }
};

}  // namespace

template <class Visit>
[[gnu::always_inline]] inline void Recorder::forEachPatch(Visit visit) const {
  PatchSamples* samples = samples_;
  grid_.forEachPatch([&](const PatchSite& site) { visit(site, *samples++); });
}

int Recorder::readCoefficients(const int32_t* src, int32_t srcStep) {
  grid_.clear();
  U32x4 usedBits = 0;
  forEachPatch([&](const PatchSite& site, PatchSamples& samples) {
    const int32_t* const origin = advanceBytes(src, ptrdiff_t{site.y} * srcStep) + site.x;
    const int columns = std::min(grid_.size().width - site.x, kPatchColumns);
    const int rows = std::min(grid_.size().height - site.y, kStripeRows);
    if (columns == kPatchColumns && rows == kStripeRows) {
      readWholePatch(origin, srcStep, samples);
    } else {
      readPartOfPatch(origin, srcStep, columns, rows, samples);
    }
    for (const U32x4& column : samples.columns) usedBits |= column;
    cutWindows(samples, 31);
    site.patch.negative = samples.ones << kCentre;
  });
  return int(std::bit_width((usedBits[0] | usedBits[1] | usedBits[2] | usedBits[3]) & kMagnitudeBits));
}

void Recorder::startPlane(int plane, bool exact) {
  exact_ = exact;
  forEachPatch([&](const PatchSite&, PatchSamples& samples) { cutWindows(samples, plane); });
}

template <bool kRaw>
[[gnu::flatten]] RecordedPass Recorder::propagateSignificance(Decision* out) const {
  SignificanceWriter<kRaw> writer = {zeroCoding_, exact_ ? sigDistExact : sigDistMid, out};
  forEachPatch([&](const PatchSite& site, const PatchSamples& samples) {
    Neighbourhood around = site.neighbourhood();
    Mask pending = significanceCandidates(site, around);
    if (!pending) return;
    const Mask insignificant = site.coefficients & around.insignificant(), ones = samples.ones;
    for (Mask added = pending; added; pending |= added) {
      const Mask fresh = added & ones;
      added = (fresh << 1 | fresh << 5 | fresh << 6 | fresh << 7) & insignificant & ~pending;
    }
    site.patch.visited = pending;
    do {
      const int place = lowestSetBit(pending);
      writer.writeZeroCodingAndSign(around, place, samples.windows[place]);
      around.significant |= (pending & -pending & ones) << kCentre;
    } while (pending &= pending - 1);
    grid_.update(site, around);
  });
  return {writer.out, int32_t(writer.distortion)};
}

// Serves raw passes too: their contexts are ignored, and no MQ-coded refinement follows them.
[[gnu::flatten]] RecordedPass Recorder::refineMagnitudes(Decision* out) const {
  const DistortionTable& gains = exact_ ? refDistExact : refDistMid;
  uint32_t distortion = 0;
  forEachPatch([&](const PatchSite& site, const PatchSamples& samples) {
    Mask pending = refinementCandidates(site);
    if (!pending) return;
    const RefinementContexts contexts(site);
    site.patch.refined |= pending;
    for (; pending; pending &= pending - 1) {
      const int place = lowestSetBit(pending);
      const uint32_t window = samples.windows[place];
      *out++ = decisionOf(contexts.at(place), window / kPlaneBit);
      distortion += gains[window];
    }
  });
  return {out, int32_t(distortion)};
}

[[gnu::flatten]] RecordedPass Recorder::cleanUp(Decision* out) const {
  SignificanceWriter<false> writer = {zeroCoding_, exact_ ? sigDistExact : sigDistMid, out};
  forEachPatch([&](const PatchSite& site, const PatchSamples& samples) {
    Mask pending = cleanupCandidates(site);
    site.patch.visited = 0;
    if (!pending) return;
    Neighbourhood around = site.neighbourhood();
    const Mask fresh = pending & samples.ones;
    const Mask freshColumns = fresh | fresh >> 1 | fresh >> 2 | fresh >> 3;
    const Mask runStarts = around.runStarts(site.coefficients) & ~(freshColumns << kColumnBits);
    if (runStarts == kTopRow && !fresh) {
      writer.out = std::fill_n(writer.out, kPatchColumns, decisionOf(kRunLengthContext, 0));
      return;
    }
    do {
      int place = lowestSetBit(pending);
      if (runStarts >> place & 1) {
        const Mask column = fresh >> place & kFirstColumn;
        *writer.out++ = decisionOf(kRunLengthContext, column != 0);
        if (!column) {
          pending &= ~(kFirstColumn << place);
          continue;
        }
        const int row = lowestSetBit(column);
        *writer.out++ = decisionOf(kUniformContext, row / 2);
        *writer.out++ = decisionOf(kUniformContext, row % 2);
        place += row;
        pending &= ~Mask{0} << place;
        writer.writeSign(around, place, samples.windows[place]);
      } else {
        writer.writeZeroCodingAndSign(around, place, samples.windows[place]);
      }
      around.significant |= (pending & -pending & fresh) << kCentre;
      pending &= pending - 1;
    } while (pending);
    grid_.update(site, around);
  });
  return {writer.out, int32_t(writer.distortion)};
}

RecordedPass Recorder::record(HoxJ2kPassKind kind, bool raw, Decision* out) const {
  if (kind == kSignificancePass) return raw ? propagateSignificance<true>(out) : propagateSignificance<false>(out);
  return kind == kRefinementPass ? refineMagnitudes(out) : cleanUp(out);
}

}  // namespace hox::codeblock
