// The two writers of a codeword segment: the MQ encoder, and the packer of raw bits. Neither tests its room.
#pragma once

#include "jpeg2000/codeblock/mq_states.h"
#include "jpeg2000/codeblock/record_passes.h"

namespace hox::codeblock {

// The most bytes for so many decisions: 15 bits each and 7 bits to a byte, and a termination after every pass.
constexpr int64_t maxCodedBytes(int64_t decisions) { return decisions * 15 / 7 + kMaxPasses * 8; }

// The registers of the encoder of Annex C. The byte last formed is held back while a carry can still reach it.
struct MqRegisters {
  uint8_t* segment = nullptr;
  ptrdiff_t heldIndex = -1;           // The first B lies before the segment and is never written.
  uint32_t held = 0;                  // B
  uint32_t interval = kHalfInterval;  // A
  uint64_t code = 0;                  // C
  int bitsToByte = 12;                // CT
};

class MqEncoder {
 public:
  explicit MqEncoder(HoxJ2kTermMode termMode = hoxJ2kTermFlush) : termMode_(termMode) {}

  void resetContexts() { contexts_ = kInitialContexts; }

  void startSegment(uint8_t* segment);
  void write(const Decision* first, const Decision* last);
  void terminate();

  // Of the bytes that can no longer change.
  uint8_t* end() const { return registers_.segment + std::max<ptrdiff_t>(registers_.heldIndex, 0); }

  // How many bytes beyond end() are sure to take a decoder through the decisions so far.
  int bytesOutstanding() const;

 private:
  HoxJ2kTermMode termMode_;
  MqContexts contexts_ = kInitialContexts;
  MqRegisters registers_;
  bool hasDecisions_ = false;
};

// Packs bits from the top of each byte. A byte after 0xFF takes only seven.
class RawPacker {
 public:
  void startSegment(uint8_t* segment) { out_ = segment; }
  void write(const Decision* first, const Decision* last);

  // Fills the last byte with 0, 1, 0, 1, ... A final 0xFF gets such a byte after it, lest it start a marker.
  void terminate();

  uint8_t* end() const { return out_; }
  int bytesOutstanding() const { return count_ > 0; }

 private:
  void append(uint32_t bits, int count);

  uint32_t bits_ = 0;
  int count_ = 0;  // The lowest so many are pending.
  int byteBits_ = 8;
  uint8_t* out_ = nullptr;
};

}  // namespace hox::codeblock
