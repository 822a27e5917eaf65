/*
 * Encodes and decodes raw JPEG 2000 codestreams with OpenJPEG, using callbacks that append to or
 * consume a byte buffer. The encoder first splits interleaved samples into one plane per
 * component, and the decoder joins the planes again. Smart pointers and Codec own OpenJPEG's
 * objects, so they are freed when a step fails. Each checked step passes through Codec::expect,
 * which throws with the messages gathered so far.
 */
#include "tests/support/peers/openjpeg.h"

#include <openjpeg.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace hox::test {
namespace {

using Stream = std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)>;
using PeerImage = std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)>;

constexpr size_t kStreamBuffer = 1 << 16;

// A codec that keeps its error messages for the exception.
class Codec {
 public:
  // OpenJPEG keeps the address of messages_, so a Codec must not be copied or moved.
  explicit Codec(opj_codec_t* codec) : codec_(codec) { opj_set_error_handler(codec_, keepMessage, &messages_); }
  Codec(const Codec&) = delete;
  ~Codec() { opj_destroy_codec(codec_); }

  opj_codec_t* get() const { return codec_; }

  // The OpenJPEG call is the argument and so has finished by now, with its messages already
  // stored.
  void expect(bool succeeded) const {
    if (!succeeded) throw std::runtime_error("OpenJPEG failed: " + messages_);
  }

 private:
  // Appends, since one failure can produce several messages.
  static void keepMessage(const char* message, void* messages) { *static_cast<std::string*>(messages) += message; }

  opj_codec_t* codec_;
  std::string messages_;
};

// The part of the input still to be read; `bytes` advances as `count` shrinks.
struct Unread {
  const uint8_t* bytes;
  size_t count;
};

OPJ_SIZE_T readBytes(void* to, OPJ_SIZE_T wanted, void* user) {
  Unread& unread = *static_cast<Unread*>(user);
  // OpenJPEG takes -1, not 0, as the end of the stream. With 10 bytes left, a request for 65536
  // returns 10 and the next one returns -1.
  if (unread.count == 0) return OPJ_SIZE_T(-1);
  const size_t count = std::min(wanted, unread.count);
  std::copy_n(unread.bytes, count, static_cast<uint8_t*>(to));
  unread = {unread.bytes + count, unread.count - count};
  return count;
}

OPJ_SIZE_T appendBytes(void* from, OPJ_SIZE_T count, void* user) {
  Bytes& bytes = *static_cast<Bytes*>(user);
  bytes.insert(bytes.end(), static_cast<uint8_t*>(from), static_cast<uint8_t*>(from) + count);
  return count;
}

PeerImage toPeerImage(const Image<int32_t>& image, const CodestreamOptions& options) {
  opj_image_cmptparm_t component{};
  // A step of 1 means that components are not subsampled.
  component.dx = component.dy = 1;
  component.x0 = options.x0;
  component.y0 = options.y0;
  component.w = image.width;
  component.h = image.height;
  component.prec = options.precision;
  component.sgnd = 1;

  std::vector components(image.channels, component);
  PeerImage result(opj_image_create(image.channels, components.data(), OPJ_CLRSPC_UNSPECIFIED), opj_image_destroy);
  result->x0 = options.x0;
  result->y0 = options.y0;
  // The far corner is exclusive and counts from the reference grid's origin, not the image's: x0 =
  // 3 with a width of 10 gives x1 = 13.
  result->x1 = options.x0 + image.width;
  result->y1 = options.y0 + image.height;
  for (int channel = 0; channel < image.channels; ++channel) {
    int32_t* plane = result->comps[channel].data;
    // With three channels, channel 1 takes samples 1, 4, 7 and so on.
    for (size_t i = channel; i < image.samples.size(); i += image.channels) *plane++ = image.samples[i];
  }
  return result;
}

}  // namespace

Bytes encodeWithOpenJpeg(const Image<int32_t>& image, const CodestreamOptions& options) {
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.tcp_numlayers = 1;
  // With allocation by rate, a rate of 0 sets no limit, so the single layer keeps all coding
  // passes and stays lossless.
  parameters.tcp_rates[0] = 0;
  parameters.cp_disto_alloc = 1;
  parameters.numresolution = options.resolutions;
  parameters.tcp_mct = image.channels == 3;
  parameters.mode = options.styleByte;

  Bytes codestream;
  const Stream stream(opj_stream_create(kStreamBuffer, OPJ_STREAM_WRITE), opj_stream_destroy);
  // No function to free the user data is given, because `codestream` is a local that outlasts its
  // use.
  opj_stream_set_user_data(stream.get(), &codestream, nullptr);
  opj_stream_set_write_function(stream.get(), appendBytes);

  const PeerImage source = toPeerImage(image, options);
  const Codec codec(opj_create_compress(OPJ_CODEC_J2K));
  codec.expect(opj_setup_encoder(codec.get(), &parameters, source.get()));
  // Threads are set after the codec's setup and before work starts; 0 keeps the work on the
  // calling thread.
  opj_codec_set_threads(codec.get(), 0);
  codec.expect(opj_start_compress(codec.get(), source.get(), stream.get()));
  codec.expect(opj_encode(codec.get(), stream.get()));
  // Writes the end marker and flushes the stream's buffer, so `codestream` is complete only after
  // this.
  codec.expect(opj_end_compress(codec.get(), stream.get()));
  return codestream;
}

Image<int32_t> decodeWithOpenJpeg(const Bytes& codestream, int reduce) {
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  parameters.cp_reduce = reduce;

  Unread unread = {codestream.data(), codestream.size()};
  const Stream stream(opj_stream_create(kStreamBuffer, OPJ_STREAM_READ), opj_stream_destroy);
  opj_stream_set_user_data(stream.get(), &unread, nullptr);
  // A custom stream can't find its own length, and the decoder uses it to tell how many bytes
  // remain.
  opj_stream_set_user_data_length(stream.get(), codestream.size());
  opj_stream_set_read_function(stream.get(), readBytes);

  const Codec codec(opj_create_decompress(OPJ_CODEC_J2K));
  codec.expect(opj_setup_decoder(codec.get(), &parameters));
  opj_codec_set_threads(codec.get(), 0);
  opj_image_t* header = nullptr;
  codec.expect(opj_read_header(stream.get(), codec.get(), &header));
  // Takes ownership right after the header is read, so that a failing decode still frees the
  // image.
  const PeerImage decoded(header, opj_image_destroy);
  codec.expect(opj_decode(codec.get(), stream.get(), decoded.get()));
  codec.expect(opj_end_decompress(codec.get(), stream.get()));

  // At an odd origin the reduced component may be reported as larger than it is; its width still serves as the stride.
  const auto reduced = [=](uint32_t coordinate) { return int32_t((coordinate + (1 << reduce) - 1) >> reduce); };
  // Each edge is rounded up before subtracting. For x from 1 to 10 and a `reduce` of 1 the edges
  // are 1 and 5, so 4 columns, whereas halving the width of 9 would give 5.
  const HoxRoiSize size = {reduced(decoded->x1) - reduced(decoded->x0), reduced(decoded->y1) - reduced(decoded->y0)};
  return makeImage<int32_t>(size, int(decoded->numcomps), [&](int x, int y, int channel) {
    const opj_image_comp_t& component = decoded->comps[channel];
    return component.data[size_t(y) * component.w + x];
  });
}

}  // namespace hox::test
