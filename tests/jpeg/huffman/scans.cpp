/*
 * Codes whole scans with the library's calls for single blocks and rows, and collects the
 * statistics from which tables are fitted. walkScan and walkRows set the order and the interval
 * boundaries; their callers pass one lambda that codes and one that ends an interval, and both
 * share the position in the data by reference. Specs are built from the scan's tables at the start
 * of each pass, so new tables must be in the scan before it is encoded. A status other than ok
 * ends the pass with an exception.
 */
#include "tests/jpeg/huffman/scans.h"

#include <stdexcept>
#include <string>

#include "core/scalar.h"
#include "tests/jpeg/huffman/objects.h"

namespace hox::test::jpeg_huffman {
namespace {

[[noreturn]] void fail(const char* what, int number) { throw std::runtime_error(what + std::to_string(number)); }

void expectOk(HoxStatus status) {
  if (status) fail("status ", status);
}

// What a component needs during a scan: its two tables and the DC value that the next difference
// refers to. For statistics, Spec is a pointer to counts.
template <class Spec>
struct Member {
  Spec dc, ac;
  int16_t lastDc = 0;
};

// Keeps the order of scan.members, on which walkScan relies when it pairs members with components.
// A slot that the scan does not use may be empty, since empty lists still make a valid table.
template <class Spec>
std::vector<Member<Spec>> membersOf(const JpegScan& scan) {
  std::vector<Member<Spec>> members;
  for (const auto& [component, dcSlot, acSlot] : scan.members)
    members.push_back({Spec(scan.dcTables[dcSlot]), Spec(scan.acTables[acSlot])});
  return members;
}

// Calls code(member, block) in the order of the scan, and endInterval(marker) with the marker that follows each
// interval. A scan of one component leaves out the blocks that only pad an MCU.
template <class Blocks, class Members, class Code, class EndInterval>
void walkScan(const JpegFile& file, const JpegScan& scan, Blocks& coefficients, Members& members, Code code,
              EndInterval endInterval) {
  const bool interleaved = members.size() > 1;
  // The first component's factors are taken as the largest; sizes and steps below rest on that.
  const HoxRoiSize largest = file.components[0].sampling;
  const HoxRoiSize scale = interleaved ? HoxRoiSize{1, 1} : file.components[scan.members[0].component].sampling;
  // For an interleaved scan this counts MCUs, otherwise blocks. With a width of 325 and factors
  // 2x2, there are 21 MCUs, as 325 / 16 is rounded up. The first component alone has 650 / 16,
  // rounded up to 41 blocks, one fewer than the 42 that its MCUs hold.
  const int across = divideUp(file.size.width * scale.width, 8 * largest.width);
  const int down = divideUp(file.size.height * scale.height, 8 * largest.height);
  // A block of the MCU: its address in the first MCU and the distances to the same block in the
  // next MCU across and down.
  struct Place {
    typename Members::value_type* member;
    decltype(coefficients[0].row(0)) first;
    ptrdiff_t acrossStep, downStep;
  };
  std::vector<Place> mcu;
  for (size_t m = 0; m < members.size(); ++m) {
    const int component = scan.members[m].component;
    auto& blocks = coefficients[component];
    const auto [width, height] = interleaved ? file.components[component].sampling : HoxRoiSize{1, 1};
    // Blocks of a component go row by row. With factors 2x2 they are (0, 0), (1, 0), (0, 1), (1,
    // 1), and the next MCU starts two blocks, or 128 coefficients, further on.
    for (int i = 0; i < width * height; ++i)
      mcu.push_back({&members[m], &blocks.at(i % width, i / width), 64 * width, blocks.rowLength() * height});
  }
  for (int y = 0, restarts = 0, done = 0; y < down; ++y) {
    for (int x = 0; x < across; ++x, ++done) {
      // Checked before an MCU is coded, so no restart marker follows the last one. An interval of
      // 0 never matches, because done must also be above 0.
      if (done == file.restartInterval && done > 0) {
        endInterval(kFirstRestartMarker + restarts++ % 8);
        // The DC prediction starts afresh behind each marker, in encoder and decoder alike.
        for (auto& member : members) member.lastDc = 0;
        done = 0;
      }
      for (const Place& place : mcu)
        expectOk(code(*place.member, place.first + x * place.acrossStep + y * place.downStep));
    }
  }
  // The last interval ends here even if it is shorter than the others, so encoders flush in any
  // case.
  endInterval(kEndOfImageMarker);
}

// The marker that ends the image is not part of a scan's data. at() throws if the room is too
// small.
void writeRestart(Bytes& room, int32_t& position, int marker) {
  if (marker == kEndOfImageMarker) return;
  room.at(position++) = 0xFF;
  room.at(position++) = uint8_t(marker);
}

void readRestart(const Bytes& data, int32_t& position, int32_t& marker, int expected) {
  // A decoder that reads ahead may have met the marker already; then `marker` holds it and
  // position is behind it. Otherwise its two bytes are read here.
  if (marker == 0 && data.at(position++) == 0xFF) marker = data.at(position++);
  if (marker != expected) fail("no marker before byte ", position);
  // Without the reset, the decoder would take the next interval for ended.
  marker = 0;
}

int32_t encodeDirectly(const JpegFile& file, const JpegScan& scan, const Coefficients& coefficients, Bytes& room) {
  auto members = membersOf<EncodeSpec>(scan);
  // Counts bits, not bytes, since the direct calls keep no state of their own: a block may end
  // inside a byte that the next one continues.
  int32_t bits = 0;
  const auto encode = [&](auto& member, const int16_t* block) {
    return hoxiEncodeHuffman8x8_Direct_JPEG_16s1u_C1(block, room.data(), &bits, &member.lastDc, member.dc, member.ac);
  };
  walkScan(file, scan, coefficients, members, encode, [&](int marker) {
    int32_t position = bits / 8;
    // Fills the last byte with 1-bits. After 3 used bits, 0xFF >> 3 = 0x1F sets the other five. If
    // that makes 0xFF, a zero must follow as for any data byte.
    if (bits % 8 != 0 && (room[position++] |= 0xFF >> bits % 8) == 0xFF) room[position++] = 0;
    writeRestart(room, position, marker);
    // The next interval starts on a whole byte, behind the marker.
    bits = 8 * position;
  });
  return bits / 8;
}

void decodeDirectly(const JpegFile& file, const JpegScan& scan, Coefficients& coefficients) {
  auto members = membersOf<DecodeSpec>(scan);
  int32_t bits = 0, marker = 0, prefetchedCount = 0;
  // Bits that the decoder has read ahead are kept by the caller, together with their count, and go
  // into the next call.
  uint32_t prefetched = 0;
  const auto decode = [&](auto& member, int16_t* block) {
    return hoxiDecodeHuffman8x8_Direct_JPEG_1u16s_C1(scan.data.data(), &bits, block, &member.lastDc, &marker,
                                                     &prefetched, &prefetchedCount, member.dc, member.ac);
  };
  walkScan(file, scan, coefficients, members, decode, [&](int expected) {
    int32_t position = bits / 8;
    readRestart(scan.data, position, marker, expected);
    bits = 8 * position;
    // The bits read ahead belong to the padding before the marker and must not reach the next
    // interval.
    prefetchedCount = 0;
  });
}

// Calls code(rows, specs) for each row of a lossless scan, and endInterval() as walkScan does.
template <class Spec, class Pointer, class Images, class Code, class EndInterval>
void walkRows(const JpegFile& file, Images& differences, Code code, EndInterval endInterval) {
  const auto members = membersOf<Spec>(file.scans[0]);
  // The file counts the interval in samples, and only whole rows are supported: 249 samples at a
  // width of 83 are 3 rows.
  const int rowsPerInterval = file.restartInterval / file.size.width;
  for (int y = 0, restarts = 0; y < file.size.height; ++y) {
    if (y > 0 && rowsPerInterval > 0 && y % rowsPerInterval == 0) endInterval(kFirstRestartMarker + restarts++ % 8);
    // There is room for four components; entries beyond the count stay null.
    decltype(differences[0].row(0)) rows[4] = {};
    Pointer specs[4] = {};
    for (size_t c = 0; c < members.size(); ++c) {
      rows[c] = differences[c].row(y);
      // Lossless scans code differences with the DC table alone.
      specs[c] = members[c].dc;
    }
    expectOk(code(rows, int32_t(members.size()), specs));
  }
  endInterval(kEndOfImageMarker);
}

}  // namespace

// Replaces the tables of the scan by ones made from its own symbols. The scan's parameters must be
// final, as they decide which symbols occur.
void fitTables(const JpegFile& file, JpegScan& scan, const Coefficients& coefficients) {
  std::array<Counts, 4> dcCounts = {}, acCounts = {};
  std::vector<Member<int32_t*>> members;
  // Components that share a slot count into the same array, so their common table suits them
  // together.
  for (const auto& [component, dcSlot, acSlot] : scan.members)
    members.push_back({dcCounts[dcSlot].data(), acCounts[acSlot].data()});
  EncodeState state;
  const auto countAc =
      scan.Ah ? hoxiGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1 : hoxiGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1;
  const auto count = [&](auto& member, const int16_t* block, int32_t flush = 0) {
    // Ss and Se tell the kind of scan: an AC band starts above 0, a whole block runs from 0 to a
    // later end, and the rest are DC scans.
    if (scan.Ss > 0) return countAc(block, member.ac, scan.Ss, scan.Se, scan.Al, state, flush);
    if (scan.Se > 0) return hoxiGetHuffmanStatistics8x8_JPEG_16s_C1(block, member.dc, member.ac, &member.lastDc);
    return hoxiGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(block, member.dc, &member.lastDc, scan.Al);
  };
  // A DC refinement consists of plain bits without symbols. Nothing is counted, and all its tables
  // come out empty.
  const bool refinesDc = scan.Ss == 0 && scan.Ah > 0;
  if (!refinesDc)
    walkScan(file, scan, coefficients, members, count, [&](int) {
      // Blocks without further coefficients wait in the state as a run. It must be counted before
      // the interval ends, since a run cannot go on behind a marker.
      if (scan.Ss > 0) expectOk(count(members[0], nullptr, 1));
    });
  // All four slots are rewritten, so tables that the scan had but does not use become empty.
  for (int slot = 0; slot < 4; ++slot) {
    scan.dcTables[slot] = fitLists(dcCounts[slot]);
    scan.acTables[slot] = fitLists(acCounts[slot]);
  }
}

// Returns the number of bytes written. The room keeps its size, so the caller cuts it.
int32_t encodeScan(const JpegFile& file, const JpegScan& scan, const Coefficients& coefficients, Bytes& room,
                   Form form) {
  if (form == Form::kDirect) return encodeDirectly(file, scan, coefficients, room);
  auto members = membersOf<EncodeSpec>(scan);
  // One state serves the whole scan, because bits and runs carry over from block to block, also
  // between components.
  EncodeState object;
  HoxEncodeHuffmanState* const state = object;
  uint8_t* const data = room.data();
  const int32_t length = int32_t(room.size());
  int32_t position = 0;
  const auto encodeAc =
      scan.Ah ? hoxiEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1 : hoxiEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1;
  const auto encode = [&](auto& member, const int16_t* block, int32_t flush = 0) {
    // The same choice as in fitTables, with a refining DC call that needs no table.
    if (scan.Ss > 0)
      return encodeAc(block, data, length, &position, scan.Ss, scan.Se, scan.Al, member.ac, state, flush);
    if (scan.Se > 0)
      return hoxiEncodeHuffman8x8_JPEG_16s1u_C1(block, data, length, &position, &member.lastDc, member.dc, member.ac,
                                                state, flush);
    if (scan.Ah > 0)
      return hoxiEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(block, data, length, &position, scan.Al, state, flush);
    return hoxiEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(block, data, length, &position, &member.lastDc, scan.Al,
                                                      member.dc, state, flush);
  };
  walkScan(file, scan, coefficients, members, encode, [&](int marker) {
    // A call without a block writes out the bits and runs still held in the state. It must come
    // before the marker. The first member will do, as an AC scan has one component.
    expectOk(encode(members[0], nullptr, 1));
    writeRestart(room, position, marker);
  });
  return position;
}

// Adds the scan to `coefficients`, which must hold the results of the earlier scans if this one
// refines them. The data must end with a marker.
void decodeScan(const JpegFile& file, const JpegScan& scan, Coefficients& coefficients, Form form) {
  if (form == Form::kDirect) return decodeDirectly(file, scan, coefficients);
  auto members = membersOf<DecodeSpec>(scan);
  DecodeState object;
  HoxDecodeHuffmanState* const state = object;
  const uint8_t* const data = scan.data.data();
  const int32_t length = int32_t(scan.data.size());
  int32_t position = 0, marker = 0;
  const auto decodeAc =
      scan.Ah ? hoxiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1 : hoxiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1;
  const auto decode = [&](auto& member, int16_t* block) {
    // Ss and Se choose the call as in encodeScan; Ah then separates first scans from refinements.
    if (scan.Ss > 0)
      return decodeAc(data, length, &position, block, &marker, scan.Ss, scan.Se, scan.Al, member.ac, state);
    if (scan.Se > 0)
      return hoxiDecodeHuffman8x8_JPEG_1u16s_C1(data, length, &position, block, &member.lastDc, &marker, member.dc,
                                                member.ac, state);
    if (scan.Ah > 0)
      return hoxiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(data, length, &position, block, &marker, scan.Al, state);
    return hoxiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(data, length, &position, block, &member.lastDc, &marker, scan.Al,
                                                      member.dc, state);
  };
  walkScan(file, scan, coefficients, members, decode, [&](int expected) {
    readRestart(scan.data, position, marker, expected);
    // Drops the padding bits and any run left from the finished interval, so that the next one
    // starts clean behind the marker.
    hoxiDecodeHuffmanStateInit_JPEG_8u(state);
  });
}

// Works on a copy. The decoders of this file check for the final marker, which the encoders leave
// out.
JpegFile withMarkersAppended(JpegFile file) {
  for (JpegScan& scan : file.scans) {
    scan.data.push_back(0xFF);
    scan.data.push_back(kEndOfImageMarker);
    // Asks for memory without spare capacity, so that memory checkers can notice reads past the
    // end.
    scan.data.shrink_to_fit();
  }
  return file;
}

JpegFile losslessFile(const Differences& differences, int precision, int predictor, int rowsPerInterval) {
  // The interval is stored in samples, the unit from which walkRows gets its rows.
  JpegFile file = {.process = JpegFile::kLossless,
                   .precision = precision,
                   .size = differences[0].size(),
                   .restartInterval = rowsPerInterval * differences[0].width};
  // Lossless scans use Ss for the predictor.
  JpegScan& scan = file.scans.emplace_back(JpegScan{.Ss = predictor, .Se = 0});
  for (int c = 0; c < std::ssize(differences); ++c) {
    // Each component has a table of its own in slot c, so there can be at most four.
    Counts counts = {};
    for (const int16_t& difference : differences[c].samples)
      expectOk(hoxiGetHuffmanStatisticsOne_JPEG_16s_C1(&difference, counts.data()));
    file.components.emplace_back();
    scan.members.push_back({.component = c, .dcSlot = c});
    scan.dcTables[c] = fitLists(counts);
  }
  // A difference takes at most 16 bits of code and 15 more, which is less than 4 bytes, and
  // stuffed zeros can double that to 8. The 4 bytes per row leave room for padding and a marker.
  Bytes room(8 * differences.size() * differences[0].samples.size() + 4 * file.size.height);
  // The tables must be in the scan by now, because encodeRows builds its specs from them.
  room.resize(encodeRows(file, differences, room));
  scan.data = room;
  return file;
}

int32_t encodeRows(const JpegFile& file, const Differences& differences, Bytes& room) {
  EncodeState state;
  int32_t position = 0;
  // Null rows ask for a flush, so one lambda serves both the rows and the end of an interval.
  const auto encode = [&](const int16_t* const* rows, int32_t count, const HoxEncodeHuffmanSpec* const* specs) {
    return hoxiEncodeHuffmanRow_JPEG_16s1u_P4C1(rows, file.size.width, count, room.data(), int32_t(room.size()),
                                                &position, specs, state, rows == nullptr);
  };
  walkRows<EncodeSpec, const HoxEncodeHuffmanSpec*>(file, differences, encode, [&](int marker) {
    // Held bits must be written before the marker, or they would end up in the next interval.
    expectOk(encode(nullptr, 0, nullptr));
    writeRestart(room, position, marker);
  });
  return position;
}

// Reads the first scan only. The images must already have their full size, and the data must end
// with a marker, as after withMarkersAppended.
void decodeRows(const JpegFile& file, Differences& differences) {
  const Bytes& data = file.scans[0].data;
  DecodeState state;
  int32_t position = 0, marker = 0;
  const auto decode = [&](int16_t* const* rows, int32_t count, const HoxDecodeHuffmanSpec* const* specs) {
    return hoxiDecodeHuffmanRow_JPEG_1u16s_C1P4(data.data(), int32_t(data.size()), &position, rows, file.size.width,
                                                count, &marker, specs, state);
  };
  walkRows<DecodeSpec, const HoxDecodeHuffmanSpec*>(file, differences, decode, [&](int expected) {
    readRestart(data, position, marker, expected);
    // Bits read ahead of the marker must not be used for the next row.
    hoxiDecodeHuffmanStateInit_JPEG_8u(state);
  });
}

}  // namespace hox::test::jpeg_huffman
