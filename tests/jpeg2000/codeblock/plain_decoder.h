// A decoder with 32-bit registers that takes one bit at a time: what defines the results for damaged data too.
#pragma once

#include "tests/jpeg2000/codeblock/plain_model.h"

namespace hox::test::jpeg2000_codeblock {

// Decodes one code-block straightforwardly, to serve as the reference. PlainDecoder is attached
// first, then given a counter and one segment per step; each step builds new readers for its
// segment, while contexts, plane, counter and coefficients persist. PlainModel walks the
// coefficients and asks for bits, which come from the arithmetic decoder or the raw reader, and
// its callbacks write the results. Bytes past the end of a segment read as 0xFF, which the
// arithmetic decoder takes for a marker.
inline uint32_t byteOrOnes(const Bytes& segment, size_t i) { return i < segment.size() ? segment[i] : 0xFF; }

struct PlainMqDecoder {
  const Bytes& segment;
  size_t position = 0;
  uint32_t a = 0x8000, c;
  int ct;
  bool marker = false;

  // The register holds the complement of the data, so a 0xFF byte adds nothing. An empty segment
  // thus starts with a marker at once and decodes as endless ones.
  explicit PlainMqDecoder(const Bytes& bytes) : segment(bytes), c((byteOrOnes(bytes, 0) ^ 0xFF) << 16) {
    byteIn();
    c <<= 7;
    ct -= 7;
  }

  void byteIn() {
    const bool stuffed = byteOrOnes(segment, position) == 0xFF;
    const uint32_t next = byteOrOnes(segment, position + 1);
    marker |= stuffed && next > 0x8F;
    ct = stuffed && !marker ? 7 : 8;
    if (marker) return;
    ++position;
    // A byte after 0xFF brings only 7 new bits, and its top bit is a carry into those before. For
    // 0x80 the term is -0x200 modulo 2^32, which borrows from the upper bits.
    c += stuffed ? 0xFE00 - (next << 9) : 0xFF00 - (next << 8);
  }

  int decode(PlainContext& context) {
    const uint32_t qe = context.entry().qe, rest = a - qe;
    int decision;
    // The interval splits into rest and qe, and the larger part belongs to the likelier symbol.
    // With a = 0x8000 and qe = 0x5601 the rest is 0x29FF, so here the lower part means the
    // unlikely one.
    if (rest > c >> 16) {
      a = rest;
      if (a & 0x8000) return context.mps;
      decision = rest < qe ? context.takeLps() : context.takeMps();
    } else {
      c -= rest << 16;
      a = qe;
      decision = rest < qe ? context.takeMps() : context.takeLps();
    }
    for (; !(a & 0x8000); a <<= 1, c <<= 1, --ct) {
      if (ct == 0) byteIn();
    }
    return decision;
  }

  bool endsPredictably() const {
    // The decoder must have met the marker, or be about to meet it with its next byte.
    if (!marker && (byteOrOnes(segment, position) != 0xFF || ct != 0 || byteOrOnes(segment, position + 1) <= 0x8F))
      return false;
    // The register must lie in the topmost part of the interval, whose size depends on the bits
    // left: 0x100 for eight, 0x4000 for two.
    return ct == 1 || a - (0x8000 >> ((ct ? ct : 8) - 1)) <= c >> 16;
  }
};

struct PlainRawReader {
  const Bytes& segment;
  size_t position = 0;
  int index = -1;
  uint32_t last = 0;

  int read() {
    if (index < 0) {
      // The byte after 0xFF has a stuffed top bit, which is skipped. This must be settled before
      // last is overwritten.
      index = last == 0xFF ? 6 : 7;
      last = byteOrOnes(segment, position++);
    }
    return last >> index-- & 1;
  }

  // The unread bits must alternate, starting with 0: with four left they are 0101.
  bool endsWithFill() const { return index < 0 || (last & ((2u << index) - 1)) == 0x55u >> (7 - index); }
};

class PlainDecoder {
 public:
  PlainModel model;
  int32_t plane = 0, counter = 0;

  explicit PlainDecoder(const Coefficients& dst) : model(dst) {
    // Sets the bit of this plane and the half below it: in plane 2 the value is 6. Plane 0 has no
    // half.
    model.onSignificant = [this](int x, int y, uint32_t sign) { model.block.at(x, y) = sign << 31 | 3u << plane >> 1; };
    // Drops the old midpoint before adding the new bit and its own half. A 6 refined with 0 in
    // plane 1 becomes 4 + 1 = 5.
    model.onRefined = [this](int x, int y, uint32_t bit) {
      model.block.at(x, y) = (model.block.at(x, y) & ~0u << (plane + 1)) | bit << plane | 1u << plane >> 1;
    };
  }

  void attach(HoxJ2kSubband subband, int32_t planes, HoxJ2kCodeBlockStyle style) {
    model.subband = subband;
    model.style = style;
    if (!has(hoxJ2kDecKeepDst)) model.block = Coefficients(model.block.size());
    if (!has(hoxJ2kDecKeepFlags)) model.forget();
    contexts_ = kPlainInitialContexts;
    // The lowest plane coded without raw passes: six planes give 2, so planes 5 to 2 form the
    // first segment.
    bypassPlane_ = has(hoxJ2kSelectiveBypass) ? std::max(planes - 4, 0) : 0;
    plane = planes - 1;
    counter = 0;
    next_ = kCleanup;
    stopped_ = segmentEnded_ = false;
  }

  // After a failure nothing more is decoded until the next attachment. The end of the previous
  // segment is made up for here, once there are passes to decode.
  HoxStatus step(const Bytes& segment) {
    if (!stopped_ && counter > 0) {
      if (std::exchange(segmentEnded_, false)) endSegment();
      PlainMqDecoder mq(segment);
      PlainRawReader raw = {segment};
      if (plane >= 0) stopped_ = !(has(hoxJ2kTermEachPass) ? decodeOnePass(mq, raw) : decodeSegment(mq, raw));
    }
    return stopped_ ? hoxStatusCodeBlockDataError : hoxStatusOk;
  }

 private:
  // The remainder by 3 tells the type of pass, and counting down follows their order in a plane.
  // Only the last two read raw bits.
  enum Kind { kCleanup, kRefinement, kSignificance, kCleanupAfterRaw, kRawRefinement, kRawSignificance };

  bool has(HoxJ2kCodeBlockStyle flag) const { return model.style & flag; }

  bool pass(Kind kind, PlainMqDecoder& mq, PlainRawReader& raw, bool check) {
    const bool isRaw = kind >= kRawRefinement;
    model.code = [&](int context, int) { return isRaw ? raw.read() : mq.decode(contexts_[context]); };
    if (kind % 3 == kSignificance) model.propagateSignificance(plane, isRaw);
    if (kind % 3 == kRefinement) model.refineMagnitudes(plane, isRaw);
    if (kind % 3 == kCleanup && !model.cleanUp(plane)) return false;
    // The fill of a raw segment is checked regardless of the flag, and raw passes leave the
    // contexts as they are.
    if (isRaw) return !check || raw.endsWithFill();
    if (has(hoxJ2kResetContexts)) contexts_ = kPlainInitialContexts;
    return !check || !has(hoxJ2kDecCheckTermination) || mq.endsPredictably();
  }

  bool decodeOnePass(PlainMqDecoder& mq, PlainRawReader& raw) {
    const bool sound = pass(next_, mq, raw, true);
    --counter;
    if (next_ % 3 != kCleanup) {
      next_ = Kind(next_ - 1);
    } else if (sound) {
      // An unsound clean-up does not get here, so plane still names the one that failed.
      next_ = --plane >= bypassPlane_ ? kSignificance : kRawSignificance;
    }
    return sound;
  }

  bool decodeSegment(PlainMqDecoder& mq, PlainRawReader& raw) {
    if (next_ == kRawSignificance) {
      pass(kRawSignificance, mq, raw, false);
      if (--counter == 0) return true;
      // Both raw passes share one segment, so only the second can check its end.
      if (!pass(kRawRefinement, mq, raw, true)) return false;
      next_ = kCleanupAfterRaw;
      --counter;
      return true;
    }
    // Adding 2 modulo 3 goes from clean-up to significance, refinement and clean-up again; the
    // plane falls before each significance pass.
    for (Kind kind = kCleanup; counter > 0; kind = Kind((kind + 2) % 3)) {
      plane -= kind == kSignificance;
      const bool last = kind == kCleanup && (next_ == kCleanupAfterRaw || plane == bypassPlane_);
      if (!pass(kind, mq, raw, last)) return false;
      --counter;
      if (!last) continue;
      // When the count ends with the segment, the plane stays until a step brings more passes.
      segmentEnded_ = counter == 0;
      if (counter > 0) endSegment();
      break;
    }
    return true;
  }

  // Without the bypass this happens only after plane 0, so the plane becomes -1 and the raw pass
  // noted here is never decoded.
  void endSegment() {
    --plane;
    next_ = kRawSignificance;
  }

  PlainContexts contexts_;
  int bypassPlane_ = 0;
  Kind next_ = kCleanup;
  bool stopped_ = false, segmentEnded_ = false;
};

}  // namespace hox::test::jpeg2000_codeblock
