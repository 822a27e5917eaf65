// The encoder's output side: from recorded decisions to the caller's pieces of the stream, and each pass's rate.
//
// A pass is coded whole, into the coder's own buffer, when the output reaches it. Callers are nevertheless promised
// the counts of a coder that stops at the very decision that uses up their room, so each pass notes how much room
// such a coder would have needed to finish it.
#pragma once

#include <optional>

#include "jpeg2000/codeblock/segment_writers.h"

namespace hox::codeblock {

class HoxJ2kCodeBlockCoder {
 public:
  HoxJ2kCodeBlockCoder(Decision* decisions, uint8_t* stream) : decisions_(decisions), stream_(stream) {}

  // Loading: forget the last code-block, then write each pass's decisions from decisionsEnd() on and add it.
  void start(HoxJ2kCodeBlockStyle style, HoxJ2kTermMode termMode);
  Decision* decisionsEnd() const { return decisionsBefore(passCount_); }
  void addPass(Decision* end, bool raw) { passes_[passCount_++] = {end, raw}; }

  // Writes up to `room` further bytes of the stream and returns their number.
  int32_t store(uint8_t* dst, int32_t room);
  bool finished() const { return currentPass_ == passCount_; }

  int passCount() const { return passCount_; }
  int segmentCount() const;

  // Of passes that have been stored. The figures of others are left over from earlier code-blocks.
  int32_t rate(int pass) const { return passRate_[pass]; }
  int32_t segmentLength(int segment) const;

 private:
  struct Pass {
    Decision* end;
    bool raw;
  };

  // Positions in the stream.
  struct CodedPass {
    int32_t beforeLastDecision;  // -1 if there is none.
    int32_t afterDecisions;
    int32_t end;          // After any termination.
    int32_t outstanding;  // What the rate adds for the bits still inside the writer.
  };

  Decision* decisionsBefore(int pass) const { return pass == 0 ? decisions_ : passes_[pass - 1].end; }
  bool endsSegment(int pass) const;

  template <class Writer>
  CodedPass codeCurrentPass(Writer& writer);
  int32_t roomToFinishPass() const;
  void finishPass();
  void ownEncodeStoreSegments_JPEG2K(int32_t limit);

  Decision* decisions_;
  uint8_t* stream_;

  HoxJ2kCodeBlockStyle style_ = 0;
  int passCount_ = 0;
  std::array<Pass, kMaxPasses> passes_{};

  MqEncoder mq_;
  RawPacker raw_;

  int currentPass_ = 0;
  std::optional<CodedPass> coded_;  // The current pass, once it has been coded.
  int32_t bytesBefore_ = 0;         // Handed out when the last pass was finished,
  int32_t bytesStored_ = 0;         // and in all.

  std::array<int32_t, kMaxPasses> passBytes_{};
  std::array<int32_t, kMaxPasses> passRate_{};
};

}  // namespace hox::codeblock
