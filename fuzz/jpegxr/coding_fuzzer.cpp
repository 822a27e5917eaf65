// Decodes any bytes with any series of calls, each of which sees exactly the bytes that it is promised. A set has only
// one coding, so an encoder that follows along must give the same bits and reach the same state.
#include "fuzz/support/fuzzing.h"
#include "tests/jpegxr/calls.h"

namespace hox::test::jpegxr {
namespace {

// The count of pairs by which a decoder reports a bad set. A highpass decoder still returns
// hoxStatusOk then, so there the count is the only sign.
constexpr uint32_t kCorrupt = 16;
constexpr int32_t kDc = 12345;

// Keeps a decoder's and an encoder's state in step. A decoding command reads one set from a window
// on the stream, codes the values again and compares bits and states, or copies the decoder's
// state where that cannot work. A steering command changes both states alike.
class Follower {
 public:
  explicit Follower(Bytes stream) : stream_(std::move(stream)), length_(stream_.size()) {
    // Zeros follow the data, so that a full window fits behind any offset below length_. Callers
    // of perform must ask hasData first for that reason.
    stream_.resize(length_ + HOX_JPEGXR_MAX_READ);
  }

  bool hasData() const { return offset_ < length_; }

  void perform(uint8_t command) {
    // The low three bits pick the operation and the upper five its option, 0 to 31. Command 45 is
    // 5 * 8 + 5: 16-bit flexbits with option 5, so modelBits is 2 and refine is true.
    const int option = command / 8;
    // A copy of just HOX_JPEGXR_MAX_READ bytes, so that a longer read leaves the vector. Bits
    // still in in_.buffer carry over from the last command; only next is set anew.
    window_.assign(&stream_[offset_], &stream_[offset_] + HOX_JPEGXR_MAX_READ);
    in_.next = window_.data();
    before_ = in_;
    out_ = {units_.data()};
    switch (command % 8) {
      case 0:
        decodeHighpass<int16_t>(option % 2);
        break;
      case 1:
        decodeHighpass<int32_t>(option % 2);
        break;
      case 2:
        decode444(option % 2);
        break;
      case 3:
        decodeChroma(6, hoxiVLCDecodeDC420_JPEGXR_1u32s, hoxiVLCEncodeDC420_JPEGXR_32s1u);
        break;
      case 4:
        decodeChroma(14, hoxiVLCDecodeDC422_JPEGXR_1u32s, hoxiVLCEncodeDC422_JPEGXR_32s1u);
        break;
      case 5:
        decodeFlexbits<int16_t>(option / 2, option % 2);
        break;
      case 6:
        decodeFlexbits<int32_t>(option / 2, option % 2);
        break;
      default:
        steer(option);
    }
    promise(in_.count <= 32 && in_.next >= window_.data() && in_.next <= window_.data() + window_.size(),
            "the position stays valid");
    // This may pass length_ into the zeros, after which hasData ends the run.
    offset_ += in_.next - window_.data();
  }

 private:
  void steer(int option) {
    for (CodingState* state : {&decoder_, &encoder_}) {
      hoxiVLCAdapt_JPEGXR(*state, option % 2);
      // Option 26, for instance, adapts with 0, then resets scan 2 and selects it, since 26 % 3 is
      // 2.
      if (option >= 24) hoxiVLCScanReset_JPEGXR(*state, option % 3);
      hoxiVLCScanSet_JPEGXR(*state, scan_ = option % 3);
    }
  }

  template <class T>
  void decodeHighpass(int32_t chroma) {
    // Every place starts as kDc, not 0, so with 32-bit levels a coefficient that the decoder
    // forgets to write would spoil the comparison of bits.
    std::vector<T> block(16, kDc);
    uint32_t numPairs = 0;
    const HoxStatus status = JpegXr<T>::decode(&in_.next, &in_.buffer, &in_.count, 1, block.data(), 4 * sizeof(T),
                                               chroma, &numPairs, decoder_);
    promise(status == hoxStatusOk && block[0] == kDc, "a highpass decoder succeeds and leaves the DC alone");
    if (numPairs == kCorrupt || sizeof(T) == 2) return catchUp();  // 16-bit levels may have wrapped.
    expectSameBits(JpegXr<T>::encode(block.data(), 4 * sizeof(T), chroma, 0, &out_.next, &out_.buffer, &out_.count,
                                     &numPairs, encoder_));
  }

  void decode444(int32_t chroma) {
    std::vector<int32_t> values(16);
    uint32_t numPairs = 0, flexbits[16];
    const HoxStatus status =
        hoxiVLCDecodeDC444_JPEGXR_1u32s(&in_.next, &in_.buffer, &in_.count, values.data(), chroma, &numPairs, decoder_);
    promise(values[0] == 0, "a lowpass decoder leaves the DC alone");
    if (isCorrupt(status, numPairs)) return catchUp();
    // Room for just the decoded pairs: a scan that finds more writes past the end. The scan also
    // sets numPairs anew for the encoder.
    Pairs pairs(numPairs);
    hoxiVLCScan4x4DC_JPEGXR_32s(values.data(), 0, flexbits, pairs.data(), &numPairs, encoder_);
    // Puts the encoder back on the scan that steer chose last, because the states are compared as
    // a whole.
    hoxiVLCScanSet_JPEGXR(encoder_, scan_);
    expectSameBits(hoxiVLCEncodeDC444_JPEGXR_32s1u(pairs.data(), numPairs, chroma, &out_.next, &out_.buffer,
                                                   &out_.count, encoder_));
  }

  template <class Decode, class Encode>
  void decodeChroma(size_t size, Decode decode, Encode encode) {
    std::vector<int32_t> values(size);
    uint32_t numPairs = 0;
    const HoxStatus status = decode(&in_.next, &in_.buffer, &in_.count, values.data(), &numPairs, decoder_);
    if (isCorrupt(status, numPairs)) return catchUp();
    expectSameBits(encode(pairsOf(values).data(), numPairs, &out_.next, &out_.buffer, &out_.count, encoder_));
  }

  template <class T>
  void decodeFlexbits(uint32_t modelBits, bool refine) {
    std::vector<T> block(16);
    block[0] = kDc;
    JpegXr<T>::decodeFlexbits(&in_.next, &in_.buffer, &in_.count, block.data(), 4 * sizeof(T), modelBits, 1, refine);
    promise(block[0] == kDc, "flexbits leave the DC alone");
    const uint32_t unused = 0;
    expectSameBits(JpegXr<T>::encodeFlexbits(block.data(), 4 * sizeof(T), &unused, &out_.next, &out_.buffer,
                                             &out_.count, modelBits, 0, false));
  }

  static bool isCorrupt(HoxStatus status, uint32_t numPairs) {
    promise(status == (numPairs == kCorrupt ? hoxStatusOutOfRange : hoxStatusOk), "status and count agree");
    return status != hoxStatusOk;
  }

  // For a set that cannot be coded again. The decoder carries on as it is, like a careless caller's.
  void catchUp() { encoder_ = decoder_; }

  void expectSameBits(HoxStatus status) {
    promise(status == hoxStatusOk && encoder_ == decoder_, "the encoder reaches the decoder's state");
    // The bits buffered before the command and the bytes read since must equal the bits coded
    // again plus those still buffered. With 5 bits before, 4 bytes read and 12 bits left, the
    // encoder must have written 5 + 32 - 12 = 25.
    const std::string consumed = bitsOf(before_.buffer, before_.count) + bitsOf(window_.data(), in_.next);
    promise(bitsBetween(units_.data(), out_) + bitsOf(in_.buffer, in_.count) == consumed,
            "the encoder gives the same bits");
  }

  Bytes stream_;
  // The constructor takes length_ from stream_, so it must stay declared after it.
  size_t length_, offset_ = 0;
  Bytes window_, units_ = Bytes(HOX_JPEGXR_MAX_WRITTEN);
  ReadPosition in_{}, before_{};
  WritePosition out_{};
  CodingState decoder_, encoder_;
  int scan_ = hoxVLCScanLowpass;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Bytes commands = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(1, 64));
  Follower follower(input.ConsumeRemainingBytes<uint8_t>());
  // Commands left over when the data ends are dropped.
  for (size_t i = 0; i < commands.size() && follower.hasData(); ++i) follower.perform(commands[i]);
  return 0;
}

}  // namespace hox::test::jpegxr
