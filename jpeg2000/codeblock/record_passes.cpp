/*
 * Turns the quantized coefficients of a code-block into the decisions of each coding pass, and
 * adds up the squared error that these remove. readCoefficients resets the grid and stores the
 * signs, and startPlane then cuts the windows of one plane, which the passes read. The passes
 * share the significance, visited and refined bits in the grid's patches, so within a plane they
 * must run in the order significance propagation, refinement, cleanup. Each pass returns the end
 * of its decisions and its error sum.
 */
#include "jpeg2000/codeblock/record_passes.h"

namespace hox::codeblock {
namespace {

// How much squared error a decision removes, by the coefficient's window. The Mid tables suppose that the decoder
// settles on the middle of the range left, the Exact ones that it learns the value.

using DistortionTable = std::array<int16_t, 128>;
constexpr int kPlaneBit = 64;

// Each entry must fit 16 signed bits. The largest, 2 * 127 * 127 = 32258 in sigDistExact, just
// does.
template <class EntryFor>
constexpr DistortionTable tabulateWindows(EntryFor entryFor) {
  DistortionTable table{};
  for (int window = 0; window < std::ssize(table); ++window) table[window] = int16_t(entryFor(window));
  return table;
}

// A coefficient that stays insignificant gains nothing.
constexpr DistortionTable sigDistMid = tabulateWindows([](int w) { return w < kPlaneBit ? 0 : 384 * (w - 48); });
// The whole error w * w goes. The factor 2 sets the scale: w = 64 gives 8192.
constexpr DistortionTable sigDistExact = tabulateWindows([](int w) { return w < kPlaneBit ? 0 : 2 * w * w; });
// The guess moves from 64 to 32 or 96, which can make it worse: w = 64 was exact before and is 32
// off after, so the gain is -2048.
constexpr DistortionTable refDistMid = tabulateWindows([](int w) { return 128 * (std::max(w - 64, 64 - w) - 16); });
constexpr DistortionTable refDistExact = tabulateWindows([](int w) { return 2 * (w - 64) * (w - 64); });

// Sixteen bytes of `columns`, four to a column, spread to the sixteen places from kFirstPlace on.
template <int kFirstPlace, int kFirstByte>
U8x16 spreadToPlaces(U8x16 columns) {
  constexpr U8x16 kIndices = laneIndices<uint8_t>([](int lane) {
    const int column = (kFirstPlace + lane) / kColumnBits, row = (kFirstPlace + lane) % kColumnBits;
    // Rows 4 and 5 of a mask column hold no coefficient and select no byte. With <16, 8>, lane 2
    // is place 18, the top of column 3, and takes byte 12 - 8 = 4.
    return row < kStripeRows ? column * kStripeRows + row - kFirstByte : -1;
  });
  return lookupBytes(columns, kIndices);
}

// Makes `plane` the current one. The signs are plane 31.
void cutWindows(PatchSamples& samples, int plane) {
  // The left shift brings the plane's bit to bit 31 and drops those above it; the right shift
  // leaves seven bits. Values up to 127 pass both narrowings unchanged. Below plane 6 the window's
  // low bits are zeros.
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
    // Doubling a byte moves the plane's bit from bit 6 to the top bit, which byteMask gathers.
    ones |= Mask{byteMask(thirds[i] + thirds[i])} << 16 * i;
  }
  samples.ones = ones;
}

// Each 4 x 4 square is transposed, so that a vector holds one column from top to bottom, as the
// scan runs.
void readWholePatch(Plane<const int32_t> src, PatchSamples& samples) {
  for (int x = 0; x < kPatchColumns; x += 4) {
    const auto row = [&](int y) { return load<U32x4>(src.row(y) + x); };
    const std::array columns = transpose(std::array{row(0), row(1), row(2), row(3)});
    std::copy(columns.begin(), columns.end(), &samples.columns[x]);
  }
}

// At the right and bottom edges, zeros stand in for the missing coefficients.
void readPatch(Plane<const int32_t> src, int columns, int rows, PatchSamples& samples) {
  // The vector loads always take eight columns of four rows, so a smaller patch must be copied
  // first, or they would read beyond the code-block.
  if (columns == kPatchColumns && rows == kStripeRows) return readWholePatch(src, samples);
  int32_t padded[kStripeRows][kPatchColumns] = {};
  for (int y = 0; y < rows; ++y) std::memcpy(padded[y], src.row(y), columns * sizeof(int32_t));
  readWholePatch({padded[0], sizeof padded[0]}, samples);
}

// Pairs patches with samples by counting. The empty patches between stripes have no samples and
// are not visited.
template <class Visit>
[[gnu::always_inline]] inline void forEachPatch(const LoadedBlock& block, Visit visit) {
  PatchSamples* samples = block.samples;
  block.grid.forEachPatch([&](const PatchSite& site) { visit(site, *samples++); });
}

// Records the decisions about significance. Whether a coefficient becomes significant cannot be predicted, so nothing
// here branches on it: the sign is always written, and kept only if it is due.
template <bool kRaw>
class SignificanceWriter {
 public:
  SignificanceWriter(const LoadedBlock& block, Decision* out)
      : zeroCoding_(*block.zeroCoding), gains_(block.exactPlane ? sigDistExact : sigDistMid), out_(out) {}

  void write(uint32_t context, uint32_t bit) { *out_++ = decisionOf(context, bit); }
  void writeEmptyPatch() { out_ = std::fill_n(out_, kPatchColumns, decisionOf(kRunLengthContext, 0)); }

  void writeZeroCodingAndSign(const Neighbourhood& around, int place, uint32_t window) {
    write(kRaw ? 0 : zeroContext(zeroCoding_, around, place), window / kPlaneBit);
    writeSign(around, place, window);
  }

  // `around` must already hold the sign of this place, though the coefficient is not yet
  // significant in it.
  void writeSign(const Neighbourhood& around, int place, uint32_t window) {
    const uint32_t sign = around.negative >> place >> kCentre & 1;
    *out_ = Decision(kRaw ? sign : signContextAndGuess(around, place) ^ sign);
    // With a window below 64 the pointer stays, and the next decision overwrites the sign. After
    // the last one, the stray sign lies at the returned end, so the buffer needs one spare entry.
    out_ += window / kPlaneBit;
    distortion_ += gains_[window];
  }

  RecordedPass pass() const { return {out_, int32_t(distortion_)}; }

 private:
  const ContextTable& zeroCoding_;
  const DistortionTable& gains_;
  Decision* out_;
  uint32_t distortion_ = 0;
};

// Moves past the first pending coefficient, which becomes significant if it is among `ones`.
void advanceScan(Mask& pending, Mask ones, Neighbourhood& around) {
  // `pending & -pending` isolates the lowest set bit. The shift turns a mask place into its frame
  // bit, so that the contexts of later places see it.
  around.significant |= (pending & -pending & ones) << kCentre;
  pending &= pending - 1;
}

template <bool kRaw>
RecordedPass propagateSignificance(const LoadedBlock& block, Decision* out) {
  SignificanceWriter<kRaw> writer(block, out);
  forEachPatch(block, [&](const PatchSite& site, const PatchSamples& samples) {
    Neighbourhood around = site.neighbourhood();
    Mask pending = significanceCandidates(site, around);
    // `visited` needs no reset here, as the cleanup pass has left it zero.
    if (!pending) return;
    // The encoder knows how far significance will spread, and settles that first.
    const Mask insignificant = site.coefficients & around.insignificant(), ones = samples.ones;
    // Only neighbours later in the scan can still join this pass. A one at place 0 proposes 1, 5,
    // 6 and 7, and `insignificant` removes 5, which is no coefficient. Excluding `pending` adds a
    // place only once, so the loop ends.
    for (Mask added = pending; added; pending |= added)
      added = laterNeighboursOf(added & ones) & insignificant & ~pending;
    site.patch.visited = pending;
    do {
      const int place = lowestSetBit(pending);
      writer.writeZeroCodingAndSign(around, place, samples.windows[place]);
      advanceScan(pending, ones, around);
    } while (pending);
    // Must precede the next patch, which takes its left neighbours from this one.
    block.grid.update(site, around);
  });
  return writer.pass();
}

void cleanUpPatch(const PatchGrid& grid, const PatchSite& site, const PatchSamples& samples,
                  SignificanceWriter<false>& writer) {
  // The candidates are taken before `visited` is cleared for the next plane, and the clearing must
  // happen even if nothing is pending.
  Mask pending = cleanupCandidates(site);
  site.patch.visited = 0;
  if (!pending) return;
  Neighbourhood around = site.neighbourhood();
  // A column in which anything becomes significant takes the next one out of run-length mode.
  const Mask fresh = pending & samples.ones;
  // Columns further left are already coded, so only the next is affected. A one at place 13 marks
  // its column's top, 12, which moves to 18. From column 7 the bit leaves the mask, and the next
  // patch learns of it through grid.update.
  const Mask runStarts = around.runStarts(site.coefficients) & ~(anyInColumn(fresh) << kColumnBits);
  // All eight columns are in run-length mode and stay insignificant, so the grid needs no update.
  if (runStarts == kTopRow && !fresh) return writer.writeEmptyPatch();
  do {
    int place = lowestSetBit(pending);
    // `runStarts` has top places only, so what remains of a column after an interrupted run is
    // coded one by one.
    if (runStarts >> place & 1) {
      const Mask column = fresh >> place & kFirstColumn;
      writer.write(kRunLengthContext, column != 0);
      if (!column) {
        pending &= ~(kFirstColumn << place);
        continue;
      }
      // The row of the first one is sent as two bits, high bit first. Its significance is thereby
      // known, and only the sign follows. For a column of 0b1100 at place 12, the row is 2, the
      // bits are 1 and 0, and the scan resumes at place 14.
      const int row = lowestSetBit(column);
      writer.write(kUniformContext, row / 2);
      writer.write(kUniformContext, row % 2);
      place += row;
      // Keeps the place itself pending, because advanceScan below must mark it significant and
      // remove it.
      pending &= ~Mask{0} << place;
      writer.writeSign(around, place, samples.windows[place]);
    } else {
      writer.writeZeroCodingAndSign(around, place, samples.windows[place]);
    }
    advanceScan(pending, fresh, around);
  } while (pending);
  grid.update(site, around);
}

}  // namespace

int readCoefficients(const LoadedBlock& block, Plane<const int32_t> src) {
  const HoxRoiSize size = block.grid.size();
  // Must come before the loop, which stores the signs in the cleared patches.
  block.grid.clear();
  U32x4 usedBits = 0;
  forEachPatch(block, [&](const PatchSite& site, PatchSamples& samples) {
    readPatch({src.row(site.y) + site.x, src.step}, std::min(size.width - site.x, kPatchColumns),
              std::min(size.height - site.y, kStripeRows), samples);
    for (const U32x4& column : samples.columns) usedBits |= column;
    cutWindows(samples, 31);
    // All signs are stored at once, ahead of any significance, because writeSign reads them from
    // the frame.
    site.patch.negative = samples.ones << kCentre;
  });
  // The OR of all magnitudes is as wide as the largest: 4 and 3 give 7, hence three planes. A
  // block of zeros gives 0.
  return int(std::bit_width((usedBits[0] | usedBits[1] | usedBits[2] | usedBits[3]) & kMagnitudeBits));
}

// Needed before the first pass too, since readCoefficients leaves the windows on the sign plane.
void startPlane(LoadedBlock& block, int plane, bool exact) {
  block.exactPlane = exact;
  forEachPatch(block, [&](const PatchSite&, PatchSamples& samples) { cutWindows(samples, plane); });
}

[[gnu::flatten]] RecordedPass ownEncodeSigPropPass_JPEG2K(const LoadedBlock& block, Decision* out) {
  return propagateSignificance<false>(block, out);
}

[[gnu::flatten]] RecordedPass ownEncodeSigPropPassRaw_JPEG2K(const LoadedBlock& block, Decision* out) {
  return propagateSignificance<true>(block, out);
}

// Serves raw passes too: their contexts are ignored, and no MQ-coded refinement follows them.
[[gnu::flatten]] RecordedPass ownEncodeMagRefPass_JPEG2K(const LoadedBlock& block, Decision* out) {
  const DistortionTable& gains = block.exactPlane ? refDistExact : refDistMid;
  // Single gains may be negative. The unsigned sum wraps, and the cast at the end restores its
  // sign.
  uint32_t distortion = 0;
  forEachPatch(block, [&](const PatchSite& site, const PatchSamples& samples) {
    Mask pending = refinementCandidates(site);
    if (!pending) return;
    // Built before `refined` takes in this pass's places, while it still tells only of earlier
    // refinements.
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

[[gnu::flatten]] RecordedPass ownEncodeCleanupPass_JPEG2K(const LoadedBlock& block, Decision* out) {
  SignificanceWriter<false> writer(block, out);
  forEachPatch(block, [&](const PatchSite& site, const PatchSamples& samples) {
    cleanUpPatch(block.grid, site, samples, writer);
  });
  return writer.pass();
}

}  // namespace hox::codeblock
