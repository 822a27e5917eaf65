// An encoder that codes one decision at a time and stops when the room runs out: what defines bytes and rates.
#pragma once

#include <deque>

#include "tests/jpeg2000/codeblock/plain_model.h"

namespace hox::test::jpeg2000_codeblock {

// Codes a block in two stages. The constructor runs PlainModel down the bit planes and records the
// decisions and the distortion of each pass. store then turns decisions into bytes while there is
// room, and the next call goes on where the last one stopped. Arithmetic-coded passes go through
// this MQ coder, whose finished bytes wait in a queue; raw passes are packed bit by bit.
// finishPass derives each rate from the bytes written and what the coder still holds.
struct PlainMqEncoder {
  uint32_t a = 0x8000, c = 0, b = 0;
  int ct = 12;
  int byteCount = 0;
  bool skipFirst = true, pending = false;
  std::deque<uint8_t> queue = {};

  // b is held back until its successor is due, because a carry can still raise it. The first b
  // stands for no byte and is skipped.
  void queueB() {
    if (!std::exchange(skipFirst, false)) queue.push_back(uint8_t(b));
  }

  void byteOut() {
    // The carry in bit 27 goes into b. If b is 0xFF already, the carry becomes the top bit of the
    // next byte, which takes seven fresh bits. If it has just made b 0xFF, it must be cleared, or
    // that next byte would count it again.
    if (b != 0xFF && c >= 0x8000000 && ++b == 0xFF) c &= 0x7FFFFFF;
    queueB();
    ct = b == 0xFF ? 7 : 8;
    b = c >> (27 - ct) & 0xFF;
    c &= (1u << (27 - ct)) - 1;
    ++byteCount;
  }

  void encode(PlainContext& context, int bit) {
    pending = true;
    const uint32_t qe = context.entry().qe;
    const bool isMps = bit == context.mps;
    a -= qe;
    // The larger part goes to the likelier symbol. With a at 0x8000 and qe at 0x5601, 0x29FF is
    // left, so the MPS takes qe and c stays.
    if (isMps == (a < qe)) {
      a = qe;
    } else {
      c += qe;
    }
    if (a & 0x8000) return;
    isMps ? context.takeMps() : context.takeLps();
    while (!(a & 0x8000)) {
      a <<= 1;
      c <<= 1;
      if (--ct == 0) byteOut();
    }
  }

  void pushByte(uint32_t ones = 0) {
    c = (c | ones) << ct;
    byteOut();
  }

  void terminate(HoxJ2kTermMode mode) {
    // codeMq comes here again if the queue did not fit into the room; the second call must add
    // nothing.
    if (!std::exchange(pending, false)) return;
    if (mode == hoxJ2kTermShortest) return terminateShortest();
    if (mode == hoxJ2kTermPredictable) {
      for (int k = 12 - ct; k > 0; k -= ct) pushByte();
      if (b != 0xFF) pushByte();
      return;
    }
    // Takes the value in [c, a + c) that ends in sixteen ones, or else fifteen. With a at 0x8000
    // and c at 0, 0xFFFF is too large and 0x7FFF is taken.
    c = (c | 0xFFFF) >= a + c ? (c | 0xFFFF) - 0x8000 : c | 0xFFFF;
    pushByte();
    pushByte(0x7FFF);
    if (b != 0xFF) pushByte(0x7FFF);
  }

  // Follows the lower bound byte by byte until the ones that a decoder reads past the end stay
  // below the upper bound. If the next digits of the bounds are 0 and 0xAC, a single byte 0 is
  // enough.
  void terminateShortest() {
    uint32_t lo = c << ct, hi = (a + c) << ct, dlo = b + (lo >> 27 & 1), dhi = b + (hi >> 27 & 1);
    bool first = true;
    const auto emit = [&](uint32_t value) {
      if (!std::exchange(first, false)) queueB();
      b = value;
    };
    const auto next = [&](int bits) {
      dhi = (dhi - dlo) << bits | (hi >> (27 - bits) & ((1u << bits) - 1));
      dlo = lo >> (27 - bits) & ((1u << bits) - 1);
      lo <<= bits;
      hi <<= bits;
    };
    // A b of 0xFF cannot take the carry, so it goes into the seven-bit byte that follows.
    if (lo >> 27 & 1 && b == 0xFF) {
      dlo = lo >> 20;
      dhi = hi >> 20;
      lo <<= 7;
      hi <<= 7;
      first = false;
    }
    while (dhi <= 0xFF) {
      if (dlo >= 0xFF) {
        next(7);
        if (dhi > 0x7F) break;
        emit(0xFF);
      }
      emit(dlo);
      next(8);
    }
    if (!first) queueB();
  }

  // Estimates the bytes still to come, b included. With ct at 3 and b at 0x10, 24 exceeds 23 and
  // gives 5; before the first byteOut it is one less, as b is no byte yet.
  int rateEstimate() const { return !pending ? 0 : (27 - ct > (b >= 0xFE ? 22 : 23) ? 5 : 4) - (byteCount == 0); }
};

class PlainEncoder {
 public:
  CodedBlock coded;
  std::vector<int32_t> rates;
  std::vector<double> distortions;

  PlainEncoder(const Coefficients& block, const CodingOptions& options) : options_(options) {
    for (const int32_t value : block.samples) {
      while ((value & INT32_MAX) >> coded.planes) ++coded.planes;
    }
    record(block);
    coded.passes = int32_t(passes_.size());
    if (passes_.empty() && !(options.style & hoxJ2kTermEachPass)) coded.lengths = {0};
  }

  // Returns whether more is to come.
  bool store(int32_t room) {
    const int32_t start = written();
    room_ = room;
    while (room_ > 0 && current_ < passes_.size() && (passes_[current_].raw ? packRaw() : codeMq())) finishPass();
    // A rate that ends on 0xFF drops that byte. The test falls in the call that writes the byte,
    // so no rate is lowered twice here.
    for (int32_t& rate : rates) rate -= start < rate && rate <= written() && coded.bytes[rate - 1] == 0xFF;
    return current_ < passes_.size();
  }

 private:
  struct Pass {
    bool raw;
    std::deque<std::pair<int, int>> decisions = {};  // Context and bit.
  };

  void record(const Coefficients& block) {
    const int lowest = 31 - options_.magnitudeBits;
    int plane = coded.planes - 1;
    const auto window = [&](int x, int y) { return int(uint64_t(block.at(x, y) & INT32_MAX) << 6 >> plane & 127); };
    const auto exact = [&] { return options_.style & hoxJ2kExactLastPlane && plane == lowest; };
    int32_t gain = 0;

    PlainModel model(block);
    model.subband = options_.subband;
    model.style = options_.style;
    model.code = [&](int context, int bit) { return passes_.back().decisions.emplace_back(context, bit).second; };
    model.onSignificant = [&](int x, int y, int) {
      const int i = window(x, y) & 63;
      // Squared error saved, times 8192, in units of the plane: the guess moves from 0 to 1.5, or
      // to the true value if exact. With i at 0 that is 1 - 0.25 = 0.75, or 6144.
      gain += exact() ? 2 * (64 + i) * (64 + i) : 384 * (16 + i);
    };
    model.onRefined = [&](int x, int y, int) {
      const int i = window(x, y);
      // The old guess was 64, the new one is 32 or 96, so values near 64 give a negative gain.
      gain += exact() ? 2 * (i - 64) * (i - 64) : 128 * (std::abs(i - 64) - 16);
    };

    double total = 0;
    // The top plane has a clean-up pass alone; the plane drops after kind 2.
    for (int kind = 2; plane >= lowest; plane -= kind == 2, kind = (kind + 1) % 3) {
      const bool raw = options_.style & hoxJ2kSelectiveBypass && kind != 2 && plane < coded.planes - 4;
      passes_.push_back({raw});
      if (kind == 0) model.propagateSignificance(plane, raw);
      if (kind == 1) model.refineMagnitudes(plane, raw);
      if (kind == 2) model.cleanUp(plane);
      distortions.push_back(total += std::ldexp(std::exchange(gain, 0), 2 * (plane - lowest) - 13));
    }
  }

  int32_t written() const { return int32_t(coded.bytes.size()); }

  bool endsSegment() const {
    return options_.style & hoxJ2kTermEachPass || current_ + 1 == passes_.size() ||
           passes_[current_ + 1].raw != passes_[current_].raw;
  }

  void put(uint8_t byte) {
    coded.bytes.push_back(byte);
    --room_;
  }

  void drain() {
    for (; room_ > 0 && !mq_.queue.empty(); mq_.queue.pop_front()) put(mq_.queue.front());
  }

  // Both return whether the pass is complete.
  bool codeMq() {
    auto& decisions = passes_[current_].decisions;
    for (drain(); room_ > 0 && !decisions.empty(); drain(), decisions.pop_front())
      mq_.encode(contexts_[decisions.front().first], decisions.front().second);
    if (!decisions.empty() || !endsSegment()) return decisions.empty();
    if (room_ == 0) return false;
    mq_.terminate(options_.termMode);
    drain();
    if (!mq_.queue.empty()) return false;
    // The contexts lie outside the coder and survive this reset.
    mq_ = {};
    return true;
  }

  bool packRaw() {
    auto& decisions = passes_[current_].decisions;
    for (; room_ > 0 && !decisions.empty(); decisions.pop_front()) {
      rawByte_ |= decisions.front().second << rawPosition_;
      if (--rawPosition_ >= 0) continue;
      put(rawByte_);
      // After 0xFF the top bit stays 0, so the next byte holds seven bits.
      rawPosition_ = rawStart_ = std::exchange(rawByte_, 0) == 0xFF ? 6 : 7;
    }
    if (!decisions.empty() || !endsSegment() || rawPosition_ == 7) return decisions.empty();
    if (room_ == 0) return false;
    // Pads with 0101 from the first free place: at position 3, 0x2A >> 3 gives 0101. The leading 0
    // also keeps this byte from being 0xFF.
    put(std::exchange(rawByte_, 0) | 0x2A >> (6 - rawPosition_));
    rawPosition_ = rawStart_ = 7;
    return true;
  }

  void finishPass() {
    const int estimate = passes_[current_].raw ? rawPosition_ < rawStart_ : mq_.rateEstimate();
    rates.push_back(written() + estimate);
    // An exact rate pulls down larger estimates before it.
    for (size_t j = current_; estimate == 0 && j > 0 && rates[j] < rates[j - 1]; --j) rates[j - 1] = rates[j];
    if (endsSegment()) coded.lengths.push_back(written() - std::exchange(segmentStart_, written()));
    if (options_.style & hoxJ2kResetContexts) contexts_ = kPlainInitialContexts;
    ++current_;
  }

  CodingOptions options_;
  std::vector<Pass> passes_;
  size_t current_ = 0;
  int32_t room_ = 0, segmentStart_ = 0;
  PlainContexts contexts_ = kPlainInitialContexts;
  PlainMqEncoder mq_;
  uint8_t rawByte_ = 0;
  int rawPosition_ = 7, rawStart_ = 7;
};

}  // namespace hox::test::jpeg2000_codeblock
