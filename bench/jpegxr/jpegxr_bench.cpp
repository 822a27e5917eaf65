// libjpegxr exports no coefficient coder that can run alone, so its block transform is the yardstick for ours too.
#include <stdexcept>

#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/jpegxr/calls.h"
#include "tests/support/peers/libjpegxr.h"

namespace hox::test::jpegxr {
namespace {

// Channel 1 of the RGB picture. At 2256 x 1504, both sides are multiples of 16, so it divides into
// 141 x 94 whole macroblocks and the loops below need no partial ones.
template <class T>
Image<T> centredGreen() {
  return converted<T>(channelOf(benchmarkPicture(), 1), -128);
}

// A block is 4 x 4 samples. The picture gives 2256 * 1504 / 16 = 212064 of them.
template <class T>
size_t blockCount(const Image<T>& image) {
  return image.samples.size() / 16;
}

// As many blocks as the picture has, through one of libjpegxr's transforms.
Race::Turn peerTurn(void (*transform)(int32_t*)) {
  // The closure owns its samples and is mutable, so each turn transforms what the last one left. A
  // block here is 16 consecutive samples and not a 4 x 4 square of the picture: the peer works on
  // contiguous blocks, and only their number has to match ours.
  return [=, samples = centredGreen<int32_t>().samples]() mutable {
    for (size_t i = 0; i < samples.size(); i += 16) transform(&samples[i]);
  };
}

// Both sides transform their own results over and over; the time does not depend on the values.
template <class T, class Transform>
void raceTransform(Race& race, double target, void (*peer)(int32_t*), Transform transform) {
  // Each side has its own copy of the same channel, ours in the type T and the peer's in 32 bits.
  Image<T> image = centredGreen<T>();
  race.run(
      {.peer = "libjpegxr", .target = target, .items = blockCount(image), .unit = "block"}, [&] { transform(image); },
      peerTurn(peer));
}

// One call covers the whole image, in contrast to overMacroblocks, which makes a call for each 16
// x 16 samples.
template <class T>
Race::Body overRegion(HoxStatus (*function)(T*, int32_t, HoxRoiSize), void (*peer)(int32_t*), double target) {
  return [=](Race& race) {
    raceTransform<T>(race, target, peer, [&](Image<T>& image) { function(image.row(0), image.step(), image.size()); });
  };
}

// The function takes no size, as it handles one macroblock at a time, so a turn is 141 * 94 =
// 13254 calls. The target of 0 means none, and leaves that column of the table blank.
template <class T>
Race::Body overMacroblocks(HoxStatus (*function)(T*, int32_t), void (*peer)(int32_t*)) {
  return [=](Race& race) {
    raceTransform<T>(race, 0, peer, [&](Image<T>& image) {
      for (int y = 0; y < image.height; y += 16) {
        for (int x = 0; x < image.width; x += 16) function(&image.at(x, y), image.step());
      }
    });
  };
}

// The highpass band of the picture, with a quantiser step of 2 and one flexbit, coded macroblock by macroblock.
template <class T>
class HighpassBand {
 public:
  // Prepares everything a race needs. Encoding fills the stream and the pair counts that decode
  // reads, so a decoder race can start right away.
  HighpassBand()
      : coefficients_(centredGreen<T>()),
        decoded_(coefficients_.size()),
        numPairs_(blockCount(coefficients_)),
        stream_(coefficients_.samples.size()) {
    JpegXr<T>::forward(coefficients_.row(0), coefficients_.step(), coefficients_.size());
    // Integer division rounds towards zero, so both 7 and -7 lose their remainder and become 3 and
    // -3.
    for (T& coefficient : coefficients_.samples) coefficient /= 2;
    // The first coefficient of each block does not belong to this band. Left in place it would
    // break the comparison below, because decode clears a block without pairs completely.
    forEachBlock([&](int x, int y, uint32_t&) { coefficients_.at(x, y) = 0; });
    encode();
    decode();
    // Checked once, outside the timed turns, so that no rate is reported for a coder that loses
    // data.
    if (decoded_ != coefficients_) throw std::runtime_error("the highpass band does not come back");
  }

  // Coding a block may take as long as this many of the peer's transforms.
  Terms terms(double transforms) const {
    // Turns a time allowance into a ratio of rates: with 5 transforms the target is 1 / 5 = 0.2 of
    // the peer's blocks per second.
    return {.peer = "libjpegxr transform", .target = 1 / transforms, .items = numPairs_.size(), .unit = "block"};
  }

  // Starts at the beginning of the stream and with fresh coding state on every call, so repeated
  // turns do the same work. For each block it writes the coded pairs and then the flexbits, an
  // order that decode has to follow.
  void encode() {
    WritePosition out{stream_.data()};
    const uint32_t step = coefficients_.step();
    forEachBlock([&](int x, int y, uint32_t& numPairs) {
      const T* block = &coefficients_.at(x, y);
      uint32_t flexbits[16];
      // Stores the number of pairs in numPairs_ as a side effect. It is not taken from the stream
      // later, so decode depends on this call having been made for the same coefficients.
      JpegXr<T>::encodeAndSplit(block, step, 0, kModelBits, 0, flexbits, &out.next, &out.buffer, &out.count, &numPairs,
                                state_);
      JpegXr<T>::encodeFlexbits(block, step, flexbits, &out.next, &out.buffer, &out.count, kModelBits, 0, true);
    });
    finishStream(out);
  }

  // Reads the stream that encode left, in the same order of blocks, and takes each block's number
  // of pairs from numPairs_.
  void decode() {
    ReadPosition in{stream_.data()};
    const uint32_t step = decoded_.step();
    forEachBlock([&](int x, int y, uint32_t& numPairs) {
      T* block = &decoded_.at(x, y);
      // A block without pairs is not decoded but must still be cleared, since decoded_ holds the
      // result of the previous turn. Its flexbits are read all the same, because encode writes
      // them for every block and the position in the stream would otherwise be lost.
      if (numPairs > 0) {
        JpegXr<T>::decode(&in.next, &in.buffer, &in.count, 1 << kModelBits, block, step, 0, &numPairs, state_);
      } else {
        for (int row = 0; row < 4; ++row) std::fill_n(&decoded_.at(x, y + row), 4, 0);
      }
      JpegXr<T>::decodeFlexbits(&in.next, &in.buffer, &in.count, block, step, kModelBits, 1, true);
    });
  }

 private:
  // Encoder and decoder must agree on this. The decoder's coefficient call takes it as a factor, 1
  // << 1 = 2, and the others as a number of bits.
  static constexpr uint32_t kModelBits = 1;

  // Encoding and decoding share this walk because the coding state adapts on the way: both must
  // restart, reset and adapt at the same points to stay in step. Adapting comes after the 16
  // blocks of a macroblock, so the state is only adapted between macroblocks.
  template <class CodeBlock>
  void forEachBlock(CodeBlock codeBlock) {
    state_.restart();
    hoxiVLCScanSet_JPEGXR(state_, hoxVLCScanHighpass0);
    uint32_t* numPairs = numPairs_.data();
    for (int y = 0; y < coefficients_.height; y += 16) {
      for (int x = 0; x < coefficients_.width; x += 16) {
        // Happens at the start of each row of macroblocks and every 16 macroblocks along it. With
        // a width of 2256 that is at x = 0, 256 and so on to 2048, 9 times a row.
        if (x % 256 == 0) hoxiVLCScanReset_JPEGXR(state_, hoxVLCScanHighpass0);
        // Blocks go in raster order within the macroblock: block 6 lies at x + 8, y + 4. The
        // counts follow the order of coding, not the position in the picture.
        for (int block = 0; block < 16; ++block) codeBlock(x + block % 4 * 4, y + block / 4 * 4, *numPairs++);
        hoxiVLCAdapt_JPEGXR(state_, hoxVLCBandHighpass);
      }
    }
  }

  // The coefficients must be declared first, as the constructor sizes the other buffers from them.
  Image<T> coefficients_, decoded_;
  std::vector<uint32_t> numPairs_;
  Bytes stream_;
  CodingState state_;
};

template <class T>
void raceEncoder(Race& race) {
  // Built by each row that runs, including the round trip check, before any timing starts.
  HighpassBand<T> band;
  race.run(
      band.terms(5), [&] { band.encode(); }, peerTurn(strDCT4x4Stage1));
}

template <class T>
void raceDecoder(Race& race) {
  HighpassBand<T> band;
  // The peer runs its forward transform here too, so encoder and decoder are measured by the same
  // yardstick. Seven transforms for a block make a target of about 0.14.
  race.run(
      band.terms(7), [&] { band.decode(); }, peerTurn(strDCT4x4Stage1));
}

const BenchmarkRows rows = {
    "jpegxr",
    {
        {"forward_32s", overRegion(hoxiPCTFwd_JPEGXR_32s_C1IR, strDCT4x4Stage1, 2.5)},
        {"forward_32f", overRegion(hoxiPCTFwd_JPEGXR_32f_C1IR, strDCT4x4Stage1, 2.5)},
        {"forward_16s", overRegion(hoxiPCTFwd_JPEGXR_16s_C1IR, strDCT4x4Stage1, 4.5)},
        {"inverse_32s", overRegion(hoxiPCTInv_JPEGXR_32s_C1IR, strIDCT4x4Stage1, 2.5)},
        {"inverse_32f", overRegion(hoxiPCTInv_JPEGXR_32f_C1IR, strIDCT4x4Stage1, 2.5)},
        {"inverse_16s", overRegion(hoxiPCTInv_JPEGXR_16s_C1IR, strIDCT4x4Stage1, 4.5)},
        {"forward_32s_by_macroblocks", overMacroblocks(hoxiPCTFwd16x16_JPEGXR_32s_C1IR, strDCT4x4Stage1)},
        {"forward_16s_by_macroblocks", overMacroblocks(hoxiPCTFwd16x16_JPEGXR_16s_C1IR, strDCT4x4Stage1)},
        {"encode_32s", raceEncoder<int32_t>},
        {"encode_16s", raceEncoder<int16_t>},
        {"decode_32s", raceDecoder<int32_t>},
        {"decode_16s", raceDecoder<int16_t>},
    },
};

}  // namespace
}  // namespace hox::test::jpegxr
