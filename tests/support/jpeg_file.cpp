/*
 * Converts between the bytes of a JPEG file and a JpegFile, leaving entropy-coded data as it is.
 * Reading walks from marker to marker, and gathers tables in the reader until a scan or the end of
 * the file needs them. Writing goes the other way: frame, restart interval, then each scan behind
 * its own Huffman tables. Both directions refer to components by index, and translate to and from
 * the identifiers in the file.
 */
#include "tests/support/jpeg_file.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace hox::test {
namespace {

enum Marker {
  kHuffmanTables = 0xC4,
  kStartOfImage = 0xD8,
  kStartOfScan = 0xDA,
  kQuantisationTables = 0xDB,
  kRestartInterval = 0xDD,
  kColorTransform = 0xEE,
};

class MarkerReader {
 public:
  explicit MarkerReader(const Bytes& bytes) : bytes_(bytes) {}

  JpegFile read() {
    for (int marker; (marker = word() & 0xFF) != kEndOfImageMarker;) {
      if (marker != kStartOfImage) readSegment(marker);
    }
    // Frames name quantisation tables by slot only, so the steps are filled in last, from what
    // each slot holds at the end of the file.
    for (size_t c = 0; c < file_.components.size(); ++c) file_.components[c].steps = steps_.at(stepSlots_[c]);
    return file_;
  }

 private:
  int byte() { return bytes_.at(position_++); }

  int word() {
    const int high = byte();
    return high << 8 | byte();
  }

  std::pair<int, int> nibbles() {
    const int both = byte();
    return {both >> 4, both & 15};
  }

  void readSegment(int marker) {
    // The length counts its own two bytes, so it is added to the position before them.
    const size_t start = position_, end = start + word();
    // Coded data follows the scan header directly, and readScan leaves the position at the next
    // marker. Going on to the assignment of end would move it back.
    if (marker == kStartOfScan) return readScan();
    if (marker >= JpegFile::kBaseline && marker <= JpegFile::kLossless) readFrame(JpegFile::Process(marker));
    if (marker == kRestartInterval) file_.restartInterval = word();
    while (marker == kHuffmanTables && position_ < end) readHuffmanTable();
    while (marker == kQuantisationTables && position_ < end) {
      // The byte holds precision and slot. Only 8-bit tables in slots 0 to 3 get through: any
      // other value makes at() throw.
      for (uint8_t& step : steps_.at(byte())) step = uint8_t(byte());
    }
    // Also skips the segments that nothing above has read.
    position_ = end;
  }

  void readFrame(JpegFile::Process process) {
    file_.process = process;
    file_.precision = byte();
    file_.size.height = word();
    file_.size.width = word();
    file_.components.resize(byte());
    for (JpegComponent& component : file_.components) {
      identifiers_.push_back(byte());
      std::tie(component.sampling.width, component.sampling.height) = nibbles();
      stepSlots_.push_back(byte());
    }
  }

  void readHuffmanTable() {
    // For example, 0x12 is AC table 2.
    const auto [isAc, slot] = nibbles();
    HuffmanLists& lists = (isAc ? tables_.acTables : tables_.dcTables).at(slot);
    for (uint8_t& count : lists.bits) count = uint8_t(byte());
    lists.values.resize(std::accumulate(lists.bits.begin(), lists.bits.end(), 0));
    for (uint8_t& value : lists.values) value = uint8_t(byte());
  }

  void readScan() {
    // Copies the tables in force now, so tables that are redefined later leave this scan's own
    // unchanged.
    JpegScan& scan = file_.scans.emplace_back(tables_);
    scan.members.resize(byte());
    for (JpegScan::Member& member : scan.members) {
      // Turns the identifier into an index into components. One that the frame did not list would
      // give the number of components.
      member.component = int(std::find(identifiers_.begin(), identifiers_.end(), byte()) - identifiers_.begin());
      std::tie(member.dcSlot, member.acSlot) = nibbles();
    }
    scan.Ss = byte();
    scan.Se = byte();
    std::tie(scan.Ah, scan.Al) = nibbles();
    while (!atEndOfScan()) scan.data.push_back(uint8_t(byte()));
  }

  bool atEndOfScan() const {
    const int next = bytes_.at(position_ + 1);
    // 0xFF is data when a stuffed zero follows, and restart markers stay in the data too: 0xD0 to
    // 0xD7 all give 26 when divided by 8, while the end marker 0xD9 gives 27.
    return bytes_[position_] == 0xFF && next != 0 && next / 8 != kFirstRestartMarker / 8;
  }

  const Bytes& bytes_;
  size_t position_ = 0;
  JpegFile file_;
  JpegScan tables_;
  std::array<std::array<uint8_t, 64>, 4> steps_ = {};
  std::vector<int> identifiers_, stepSlots_;
};

// Keeps the low 8 bits of each value, so callers can pass a 16-bit number as value >> 8, value
// without masking.
void append(Bytes& bytes, std::initializer_list<int> values) {
  for (const int value : values) bytes.push_back(uint8_t(value));
}

template <class Range>
void appendAll(Bytes& bytes, const Range& values) {
  for (const uint8_t value : values) bytes.push_back(value);
}

void writeSegment(Bytes& bytes, int marker, const Bytes& content) {
  // For 300 bytes of content the length is 302, written as 0x01 0x2E.
  const int length = int(content.size()) + 2;
  append(bytes, {0xFF, marker, length >> 8, length});
  appendAll(bytes, content);
}

// Component c has the identifier c + 1 and the quantisation table c.
void writeFrame(Bytes& bytes, const JpegFile& file) {
  const auto [width, height] = file.size;
  const int count = int(file.components.size());
  const bool lossless = file.process == JpegFile::kLossless;
  if (lossless) writeSegment(bytes, kColorTransform, {'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, 0});
  Bytes steps, frame;
  append(frame, {file.precision, height >> 8, height, width >> 8, width, count});
  for (int c = 0; c < count; ++c) {
    const JpegComponent& component = file.components[c];
    // A lossless frame gets no quantisation tables, so its components all name slot 0.
    append(frame, {c + 1, component.sampling.width << 4 | component.sampling.height, lossless ? 0 : c});
    append(steps, {c});
    appendAll(steps, component.steps);
  }
  if (!lossless) writeSegment(bytes, kQuantisationTables, steps);
  writeSegment(bytes, file.process, frame);
}

void writeScan(Bytes& bytes, const JpegScan& scan) {
  // Writes every table the scan has, even if an earlier scan wrote the same one; the reader just
  // fills the slot again.
  for (const int isAc : {0, 1}) {
    for (int slot = 0; slot < 4; ++slot) {
      const HuffmanLists& lists = (isAc ? scan.acTables : scan.dcTables)[slot];
      if (lists.values.empty()) continue;
      Bytes table = {uint8_t(isAc << 4 | slot)};
      appendAll(table, lists.bits);
      appendAll(table, lists.values);
      writeSegment(bytes, kHuffmanTables, table);
    }
  }
  Bytes header = {uint8_t(scan.members.size())};
  // Adding 1 gives the identifiers that writeFrame assigned.
  for (const auto& [component, dcSlot, acSlot] : scan.members) append(header, {component + 1, dcSlot << 4 | acSlot});
  append(header, {scan.Ss, scan.Se, scan.Ah << 4 | scan.Al});
  writeSegment(bytes, kStartOfScan, header);
  appendAll(bytes, scan.data);
}

}  // namespace

JpegFile readMarkers(const Bytes& bytes) { return MarkerReader(bytes).read(); }

Bytes writeMarkers(const JpegFile& file) {
  Bytes bytes = {0xFF, kStartOfImage};
  writeFrame(bytes, file);
  if (const int mcus = file.restartInterval) writeSegment(bytes, kRestartInterval, {uint8_t(mcus >> 8), uint8_t(mcus)});
  for (const JpegScan& scan : file.scans) writeScan(bytes, scan);
  append(bytes, {0xFF, kEndOfImageMarker});
  return bytes;
}

}  // namespace hox::test
