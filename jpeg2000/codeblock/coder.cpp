#include "jpeg2000/codeblock/coder.h"

namespace hox::codeblock {

void HoxJ2kCodeBlockCoder::start(HoxJ2kCodeBlockStyle style, HoxJ2kTermMode termMode) {
  style_ = style;
  passCount_ = currentPass_ = 0;
  bytesBefore_ = bytesStored_ = 0;
  coded_.reset();
  mq_ = MqEncoder(termMode);
  raw_ = RawPacker();
}

bool HoxJ2kCodeBlockCoder::endsSegment(int pass) const {
  return style_ & hoxJ2kTermEachPass || pass + 1 == passCount_ || passes_[pass + 1].raw != passes_[pass].raw;
}

int HoxJ2kCodeBlockCoder::segmentCount() const {
  if (passCount_ == 0) return style_ & hoxJ2kTermEachPass ? 0 : 1;
  int count = 0;
  for (int pass = 0; pass < passCount_; ++pass) count += endsSegment(pass);
  return count;
}

int32_t HoxJ2kCodeBlockCoder::segmentLength(int segment) const {
  int32_t length = 0;
  for (int pass = 0, current = 0; pass < passCount_ && current <= segment; current += endsSegment(pass++)) {
    if (current == segment) length = wrappingAdd(length, passBytes_[pass]);
  }
  return length;
}

template <class Writer>
auto HoxJ2kCodeBlockCoder::codeCurrentPass(Writer& writer) -> CodedPass {
  const auto position = [&] { return int32_t(writer.end() - stream_); };
  if (currentPass_ == 0 || endsSegment(currentPass_ - 1)) writer.startSegment(stream_ + bytesBefore_);

  CodedPass coded = {.beforeLastDecision = -1, .afterDecisions = 0, .end = 0, .outstanding = 0};
  const Decision *const first = decisionsBefore(currentPass_), *const last = passes_[currentPass_].end;
  if (first != last) {
    writer.write(first, last - 1);
    coded.beforeLastDecision = position();
    writer.write(last - 1, last);
  }
  coded.afterDecisions = position();
  if (endsSegment(currentPass_)) {
    writer.terminate();
  } else {
    coded.outstanding = writer.bytesOutstanding();
  }
  coded.end = position();
  if (style_ & hoxJ2kResetContexts) mq_.resetContexts();
  return coded;
}

// Counted from the start of the stream. A decision is coded only while there is room, and so is an MQ termination;
// a segment must also be out to its last byte.
int32_t HoxJ2kCodeBlockCoder::roomToFinishPass() const {
  if (!endsSegment(currentPass_)) return coded_->beforeLastDecision + 1;
  if (passes_[currentPass_].raw) return coded_->end;
  // A termination that an earlier call began is looked at again only if room is left after its bytes.
  if (bytesStored_ > coded_->afterDecisions) return coded_->end + 1;
  return std::max(coded_->afterDecisions + 1, coded_->end);
}

void HoxJ2kCodeBlockCoder::finishPass() {
  passBytes_[currentPass_] = bytesStored_ - bytesBefore_;
  passRate_[currentPass_] = bytesStored_ + coded_->outstanding;
  // An exact rate bounds the estimates before it.
  if (coded_->outstanding == 0) {
    for (int pass = currentPass_; pass > 0 && passRate_[pass] < passRate_[pass - 1]; --pass)
      passRate_[pass - 1] = passRate_[pass];
  }
  bytesBefore_ = bytesStored_;
  coded_.reset();
  ++currentPass_;
}

// Moves on through the stream as far as `limit`, coding each pass when it is reached.
void HoxJ2kCodeBlockCoder::ownEncodeStoreSegments_JPEG2K(int32_t limit) {
  while (bytesStored_ < limit && !finished()) {
    if (!coded_) coded_ = passes_[currentPass_].raw ? codeCurrentPass(raw_) : codeCurrentPass(mq_);
    const bool finishes = limit >= roomToFinishPass();
    bytesStored_ = std::min(coded_->end, limit);
    if (finishes) finishPass();
  }
}

int32_t HoxJ2kCodeBlockCoder::store(uint8_t* dst, int32_t room) {
  const int32_t start = bytesStored_;
  ownEncodeStoreSegments_JPEG2K(saturate<int32_t>(int64_t{start} + room));
  hoxsCopy_8u(stream_ + start, dst, bytesStored_ - start);

  // A decoder supplies a final 0xFF by itself. Only this call's bytes are considered; callers see that in the rates.
  for (int pass = 0; pass < currentPass_; ++pass) {
    int32_t& rate = passRate_[pass];
    if (rate > start && rate <= bytesStored_ && stream_[rate - 1] == 0xFF) --rate;
  }
  return bytesStored_ - start;
}

}  // namespace hox::codeblock
