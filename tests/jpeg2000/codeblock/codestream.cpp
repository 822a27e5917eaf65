/*
 * Wraps four code-blocks, one for each sub-band, in a small JPEG 2000 codestream and takes them
 * out again. The writer builds the packets first, because the tile-part header states their size,
 * and then puts the marker segments in front. Each packet is a bit-packed header, made by
 * describe, followed by the bytes of its blocks. The reader finds the quantisation segment on its
 * way to the packets and undoes each header with readDescription. Both directions share the
 * pass-count fields and lengthWidths, so they agree only when given the same style byte.
 */
#include "tests/jpeg2000/codeblock/codestream.h"

#include <bit>
#include <numeric>

namespace hox::test::jpeg2000_codeblock {
namespace {

// The bits stand in the order of kFlags in optionsFor, which pairs them by position.
enum StyleBit { kBypass = 1, kReset = 2, kTermEach = 4, kCausal = 8, kPredictable = 16, kSegmentation = 32 };
enum Marker { kSoc = 0xFF4F, kSiz = 0xFF51, kCod = 0xFF52, kQcd = 0xFF5C, kSot = 0xFF90, kSod = 0xFF93, kEoc = 0xFFD9 };

constexpr std::pair<int, int> kPackets[] = {{0, 1}, {1, 4}};  // Ranges of sub-bands.

// A pass count is the sum of 1 and of fields of these widths. A field of all ones is followed by the next.
constexpr int kPassCountFields[] = {1, 1, 2, 5, 7};

// The widths of the segments' length fields, before the extra bits that the code-block asks for.
std::vector<int> lengthWidths(int passes, int styleByte) {
  std::vector<int> widths;
  for (int done = 0, count; done < passes; done += count) {
    // With bypass alone, 13 passes split into segments of 10, 2 and 1, whose widths are 6, 4 and
    // 3. Termination after each pass takes precedence, and with neither flag one segment holds all
    // the passes.
    const int underBypass = done == 0 ? 10 : done % 3 == 1 ? 2 : 1;
    count = std::min(passes - done, styleByte & kTermEach ? 1 : styleByte & kBypass ? underBypass : passes);
    widths.push_back(2 + int(std::bit_width(unsigned(count))));
  }
  return widths;
}

// Big-endian fields, each a value and its size in bytes.
void append(Bytes& bytes, std::initializer_list<std::pair<int, int>> fields) {
  for (const auto& [value, size] : fields) {
    for (int i = size - 1; i >= 0; --i) bytes.push_back(uint8_t(value >> 8 * i));
  }
}

// In a packet header, a byte after 0xFF holds seven bits, and such a byte is never left out.

struct HeaderWriter {
  Bytes bytes = {};
  // How many low bits of the last byte are still to be filled.
  int free = 0;

  void put(int value, int width) {
    while (width-- > 0) {
      if (free == 0) startByte();
      bytes.back() |= (value >> width & 1) << --free;
    }
    // Checked again after the last bit, so a header that ends in 0xFF still gets its extra zero
    // byte.
    if (!bytes.empty() && bytes.back() == 0xFF) startByte();
  }

  void startByte() {
    free = !bytes.empty() && bytes.back() == 0xFF ? 7 : 8;
    bytes.push_back(0);
  }
};

struct HeaderReader {
  const uint8_t* next;
  // `last` starts at 0, so the first byte counts as a full eight bits.
  int last = 0, unread = 0;

  int get(int width) {
    int value = 0;
    while (width-- > 0) {
      if (unread == 0) {
        unread = last == 0xFF ? 7 : 8;
        last = *next++;
      }
      value = 2 * value + (last >> --unread & 1);
    }
    return value;
  }

  // Steps over the byte that HeaderWriter adds after a final 0xFF.
  const uint8_t* end() const { return next + (last == 0xFF); }
};

void describe(HeaderWriter& header, const CodedBlock& block, int maxPlanes, int styleByte) {
  constexpr int kExtraBits = 12;
  header.put(block.passes > 0, 1);
  if (block.passes == 0) return;
  // Writes one zero for each missing plane, then a one: 8 planes out of 11 become 0001.
  header.put(1, maxPlanes - block.planes + 1);
  int count = block.passes - 1;
  for (const int width : kPassCountFields) {
    const int ones = (1 << width) - 1;
    header.put(std::min(count, ones), width);
    // Goes below zero once a field was not all ones, which ends the code. Six passes leave a count
    // of 5, written as 1, 1, 11 and 00000; the last field is needed although nothing remains.
    if ((count -= ones) < 0) break;
  }
  // Twelve ones and a zero widen the length fields by 12 bits. Even a segment of one pass then has
  // 15 bits, enough for 32767 bytes.
  header.put(~1, kExtraBits + 1);
  auto length = block.lengths.begin();
  for (const int width : lengthWidths(block.passes, styleByte)) header.put(*length++, width + kExtraBits);
}

CodedBlock readDescription(HeaderReader& header, int maxPlanes, int styleByte) {
  if (!header.get(1)) return {};
  // Starts from the most planes and takes one off for each zero read, the reverse of describe.
  CodedBlock block = {.planes = maxPlanes, .passes = 1};
  while (!header.get(1)) --block.planes;
  for (const int width : kPassCountFields) {
    const int field = header.get(width);
    block.passes += field;
    if (field != (1 << width) - 1) break;
  }
  int extraBits = 0;
  while (header.get(1)) ++extraBits;
  for (const int width : lengthWidths(block.passes, styleByte)) block.lengths.push_back(header.get(width + extraBits));
  return block;
}

}  // namespace

CodingOptions optionsFor(int styleByte, HoxJ2kSubband subband) {
  constexpr HoxJ2kCodeBlockStyle kFlags[] = {hoxJ2kSelectiveBypass,     hoxJ2kResetContexts,
                                             hoxJ2kTermEachPass,        hoxJ2kVertCausal,
                                             hoxJ2kDecCheckTermination, hoxJ2kSegmentationSymbol};
  // The predictable bit counts twice: it picks the encoder's termination mode here and sets a
  // style flag below.
  CodingOptions options = {subband, 0, styleByte & kPredictable ? hoxJ2kTermPredictable : hoxJ2kTermFlush};
  for (int bit = 0; bit < 6; ++bit) options.style |= styleByte >> bit & 1 ? kFlags[bit] : 0;
  return options;
}

Bytes writeCodestream(const SubbandBlocks& blocks, HoxRoiSize size, int precision, int styleByte) {
  constexpr int kGuardBits = 4;
  Bytes packets;
  for (const auto& [first, last] : kPackets) {
    HeaderWriter header;
    header.put(1, 1);
    // The reader works out the same number of planes from the guard bits and the exponent in the
    // quantisation segment, so the two must change together.
    for (int i = first; i < last; ++i) describe(header, blocks[i], kGuardBits + precision - 1, styleByte);
    packets.insert(packets.end(), header.bytes.begin(), header.bytes.end());
    for (int i = first; i < last; ++i) packets.insert(packets.end(), blocks[i].bytes.begin(), blocks[i].bytes.end());
  }

  Bytes bytes;
  append(bytes, {{kSoc, 2}, {kSiz, 2}, {41, 2}, {0, 2}});
  for (int imageThenTile = 0; imageThenTile < 2; ++imageThenTile)
    append(bytes, {{size.width, 4}, {size.height, 4}, {0, 4}, {0, 4}});
  append(bytes, {{1, 2}, {0x80 + precision - 1, 1}, {0x0101, 2}});
  append(bytes, {{kCod, 2}, {12, 2}, {0, 2}, {1, 2}, {0, 1}, {1, 1}, {0x0404, 2}, {styleByte, 1}, {1, 1}});
  append(bytes, {{kQcd, 2}, {7, 2}, {kGuardBits << 5, 1}});
  bytes.insert(bytes.end(), blocks.size(), uint8_t(precision << 3));
  // The tile-part length counts from the start of this marker: 12 bytes for its segment, 2 for the
  // marker that follows, and the packets.
  append(bytes, {{kSot, 2}, {10, 2}, {0, 2}, {14 + int(packets.size()), 4}, {0x0001, 2}, {kSod, 2}});
  bytes.insert(bytes.end(), packets.begin(), packets.end());
  append(bytes, {{kEoc, 2}});
  return bytes;
}

SubbandBlocks readCodestream(const Bytes& codestream, int styleByte) {
  const auto wordAt = [](const uint8_t* at) { return at[0] << 8 | at[1]; };
  const uint8_t *next = codestream.data() + 2, *quantisation = nullptr;
  // A segment's length includes its own two bytes but not the marker, hence the 2 added. The first
  // marker has no length and was skipped above.
  for (; wordAt(next) != kSod; next += 2 + wordAt(next + 2)) {
    if (wordAt(next) == kQcd) quantisation = next + 4;
  }
  next += 2;

  SubbandBlocks blocks;
  for (const auto& [first, last] : kPackets) {
    HeaderReader header = {next};
    // A zero bit marks an empty packet, whose blocks keep their defaults and take no bytes.
    if (header.get(1)) {
      for (int i = first; i < last; ++i)
        blocks[i] = readDescription(header, (quantisation[0] >> 5) + (quantisation[1 + i] >> 3) - 1, styleByte);
    }
    next = header.end();
    for (int i = first; i < last; ++i) {
      blocks[i].bytes.assign(next, next + std::reduce(blocks[i].lengths.begin(), blocks[i].lengths.end()));
      next += blocks[i].bytes.size();
    }
  }
  return blocks;
}

}  // namespace hox::test::jpeg2000_codeblock
