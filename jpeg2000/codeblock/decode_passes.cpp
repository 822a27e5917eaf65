/*
 * Decodes the three coding passes of a bit-plane, from arithmetic-coded data or from raw bits. The
 * entry points at the end wrap the caller's reader in a source and run a pass over the patches of
 * the grid, picking coefficients with bit masks. New significance and signs collect in a local
 * neighbourhood that goes back to the grid after the patch, while values go to the destination.
 * The passes share the visited marks, so within a plane they must run as propagation, refinement,
 * cleanup.
 */
#include "jpeg2000/codeblock/decode_passes.h"

namespace hox::codeblock {
namespace {

// A source of decisions holds a copy of its reader, so that the registers stay out of memory for the whole pass.

struct MqSource {
  static constexpr bool kMarksRefined = true;

  HoxMqDecoder reader;
  DecodedBlock& block;

  uint32_t decide(uint32_t context) { return ownMqDecode_JPEG2K(reader, block.contexts[context]); }

  uint32_t significance(const Neighbourhood& around, int place) {
    return decide(zeroContext(*block.zeroCoding, around, place));
  }

  uint32_t sign(const Neighbourhood& around, int place) {
    // With a negative west neighbour and no other, the entry is 29: context 14 and an expected
    // sign of 1, so a decision of 0 yields sign 1.
    const uint32_t entry = signContextAndGuess(around, place);
    return decide(entry / 2) ^ entry % 2;
  }
};

struct RawSource {
  // Refined marks only select contexts, which raw bits do not use.
  static constexpr bool kMarksRefined = false;

  RawReader reader;

  uint32_t decide(uint32_t) { return reader.read(); }
  uint32_t significance(const Neighbourhood&, int) { return reader.read(); }
  uint32_t sign(const Neighbourhood&, int) { return reader.read(); }
};

// Writes what one plane tells about the coefficients. The bit below the plane puts each in the middle of its range.
class PlaneWriter {
 public:
  PlaneWriter(const DecodedBlock& block, int plane)
      : block_(block.dst), patch_(block.dst), planeBit_(1u << plane), midpoint_(planeBit_ >> 1) {}

  void moveTo(const PatchSite& site) { patch_.origin = block_.row(site.y) + site.x; }

  void setSignificant(int place, uint32_t sign) const { store(address(place), sign << 31 | planeBit_ | midpoint_); }

  void refine(int place, uint32_t bit) const {
    int32_t* const coefficient = address(place);
    // Clears the old midpoint and all below it, but keeps the sign. A coefficient found at plane 3
    // holds 8 + 4 = 12; at plane 2 a bit of 1 makes it 8 + 4 + 2 = 14, and a 0 makes it 8 + 2 =
    // 10.
    store(coefficient, (load<uint32_t>(coefficient) & -2 * planeBit_) | bit * planeBit_ | midpoint_);
  }

 private:
  int32_t* address(uint32_t place) const { return patch_.row(place % kColumnBits) + place / kColumnBits; }

  Plane<int32_t> block_, patch_;
  uint32_t planeBit_, midpoint_;
};

template <class Source>
void becomeSignificant(Source& source, const PlaneWriter& writer, Neighbourhood& around, int place) {
  const uint32_t sign = source.sign(around, place);
  around.significant |= Frame{1} << kCentre << place;
  around.negative |= Frame{sign} << kCentre << place;
  writer.setSignificant(place, sign);
}

template <class Source>
auto propagateSignificance(const DecodedBlock& block, int plane, Source source) {
  PlaneWriter writer(block, plane);
  block.grid.forEachPatch([&](const PatchSite& site) {
    Neighbourhood around = site.neighbourhood();
    Mask pending = significanceCandidates(site, around);
    if (!pending) return;
    const Mask insignificant = site.coefficients & around.insignificant();
    site.patch.visited |= pending;
    writer.moveTo(site);
    do {
      const int place = lowestSetBit(pending);
      pending &= pending - 1;
      if (!source.significance(around, place)) continue;
      // The scan only moves upwards, so a later neighbour cannot have become significant since the
      // mask was taken.
      pending |= laterNeighboursOf(1) << place & insignificant;
      // Marked even if the decision turns out 0, so that the cleanup pass does not code the
      // coefficient again.
      site.patch.visited |= pending;
      becomeSignificant(source, writer, around, place);
    } while (pending);
    block.grid.update(site, around);
  });
  return source.reader;
}

template <class Source>
auto refineMagnitudes(const DecodedBlock& block, int plane, Source source) {
  PlaneWriter writer(block, plane);
  block.grid.forEachPatch([&](const PatchSite& site) {
    Mask pending = refinementCandidates(site);
    if (!pending) return;
    // Must copy the refined marks before the next line sets them, or a first refinement would get
    // the context of a later one.
    const RefinementContexts contexts(site);
    if (Source::kMarksRefined) site.patch.refined |= pending;
    writer.moveTo(site);
    for (; pending; pending &= pending - 1) {
      const int place = lowestSetBit(pending);
      writer.refine(place, source.decide(contexts.at(place)));
    }
  });
  return source.reader;
}

HoxMqDecoder cleanUp(const DecodedBlock& block, int plane, MqSource source) {
  PlaneWriter writer(block, plane);
  block.grid.forEachPatch([&](const PatchSite& site) {
    Mask pending = cleanupCandidates(site);
    // Cleared before the early return, because the next plane needs fresh marks in this patch too.
    site.patch.visited = 0;
    if (!pending) return;
    Neighbourhood around = site.neighbourhood();
    Mask runStarts = around.runStarts(site.coefficients);
    writer.moveTo(site);
    do {
      int place = lowestSetBit(pending);
      if (runStarts >> place & 1) {
        if (!source.decide(kRunLengthContext)) {
          pending &= ~(kFirstColumn << place);
          continue;
        }
        // Two decisions, high bit first, tell how far down the run the first significant
        // coefficient lies: 1 then 0 means two places on. Its significance is thereby known, and
        // only its sign is still to be read.
        place += 2 * source.decide(kUniformContext);
        place += source.decide(kUniformContext);
        pending &= ~Mask{1} << place;
      } else {
        pending &= pending - 1;
        if (!source.significance(around, place)) continue;
      }
      // The next column now has a significant neighbour, so it can no longer be coded as a run.
      runStarts &= ~(kFirstColumn << place << 3);  // The next column's top lies three to six places on.
      becomeSignificant(source, writer, around, place);
    } while (pending);
    block.grid.update(site, around);
  });
  return source.reader;
}

}  // namespace

[[gnu::flatten]] void ownDecodeSigPropPass_JPEG2K(DecodedBlock& block, int plane, HoxMqDecoder& decoder) {
  // The pass advances a copy of the reader. It must be stored back, since the next pass may
  // continue in the same segment.
  decoder = propagateSignificance(block, plane, MqSource{decoder, block});
}

[[gnu::flatten]] void ownDecodeMagRefPass_JPEG2K(DecodedBlock& block, int plane, HoxMqDecoder& decoder) {
  decoder = refineMagnitudes(block, plane, MqSource{decoder, block});
}

[[gnu::flatten]] void ownDecodeCleanupPass_JPEG2K(DecodedBlock& block, int plane, HoxMqDecoder& decoder) {
  decoder = cleanUp(block, plane, MqSource{decoder, block});
}

[[gnu::flatten]] void ownDecodeSigPropPassRaw_JPEG2K(DecodedBlock& block, int plane, RawReader& reader) {
  reader = propagateSignificance(block, plane, RawSource{reader});
}

[[gnu::flatten]] void ownDecodeMagRefPassRaw_JPEG2K(DecodedBlock& block, int plane, RawReader& reader) {
  reader = refineMagnitudes(block, plane, RawSource{reader});
}

}  // namespace hox::codeblock
