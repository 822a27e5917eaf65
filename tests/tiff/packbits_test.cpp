// PackBits, against known packets, a plain packer and libtiff.
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/peers/libtiff.h"
#include "tests/support/pictures.h"
#include "tests/support/random.h"
#include "tests/tiff/strips.h"

namespace hox::test::tiff {
namespace {

// Expects that no run begins at `start`. The literal goes on through single bytes and through a
// pair with an unequal byte after it, since breaking off for such a pair would save nothing. It
// stops before three equal bytes, before a pair that ends the row and before a pair that would
// just fill the packet: {6, 5, 5, 6} is one literal, but {6, 5, 5} is a literal and a run.
size_t plainLiteralLength(const Bytes& row, size_t start) {
  for (size_t taken = 1;;) {
    const size_t next = start + taken;
    if (taken == 128 || next == row.size()) return taken;
    // At 127 bytes there is room for one more, so it is taken even if it begins a run.
    if (taken == 127 || next + 1 == row.size() || row[next] != row[next + 1]) {
      taken += 1;
    } else if (taken == 126 || next + 2 == row.size() || row[next + 2] == row[next]) {
      return taken;
    } else {
      taken += 2;
    }
  }
}

// The packets that fit into `room` bytes.
Bytes plainPack(const Bytes& row, size_t room = SIZE_MAX) {
  Bytes packed;
  for (size_t start = 0, length; start < row.size(); start += length) {
    for (length = 1; length < 128 && start + length < row.size() && row[start + length] == row[start];) ++length;
    // The header of a run is 1 - length as a signed byte: 3 gives 0xFE and the longest, 128, gives
    // 0x81. A length of 1 gives 0, and the literal below replaces it with its own length less one.
    Bytes packet = {uint8_t(1 - length), row[start]};
    if (length == 1) {
      length = plainLiteralLength(row, start);
      packet[0] = uint8_t(length - 1);
      for (size_t i = 1; i < length; ++i) packet.push_back(row[start + i]);
    }
    // Packets are written whole or not at all, and the first that does not fit ends the output
    // even if a later one is shorter.
    if (packed.size() + packet.size() > room) break;
    packed.insert(packed.end(), packet.begin(), packet.end());
  }
  return packed;
}

void expectPacksTo(const Bytes& row, int32_t room, HoxStatus status, Bytes expected) {
  constexpr int32_t kStart = 3;
  GuardedArray<uint8_t> src(row), dst(kStart + room);
  GuardedArray<int32_t> position(std::vector{kStart}, kOddAddress);
  EXPECT_EQ(hoxiPackBitsRow_TIFF_8u_C1(src.data(), src.size(), dst.data(), position.data(), room), status);
  // Has to come before `expected` is padded, while its size is still that of the packets alone.
  EXPECT_EQ(position.values()[0], kStart + std::ssize(expected));
  // Packing starts at the given position, so the three bytes before it and the ones after the last
  // packet must keep their canaries.
  expected.insert(expected.begin(), kStart, kCanary);
  expected.resize(dst.size(), kCanary);
  EXPECT_EQ(dst.values(), expected);
}

// Stretches of unequal neighbours, often of nearly a whole packet, between short and long runs.
Bytes randomRow(Random& random) {
  Bytes row;
  uint8_t value = 0;
  for (int stretches = random.between(1, 5); stretches > 0; --stretches) {
    for (int n = random.oneIn(2) ? random.between(120, 130) : random.between(0, 40); n > 0; --n) row.push_back(++value);
    // Raising the value first keeps the run apart from the byte before it. Up to 270 equal bytes
    // need three packets, as one holds 128.
    row.insert(row.end(), random.oneIn(4) ? random.between(1, 270) : random.between(1, 3), ++value);
  }
  return row;
}

TEST(PackBits, WritesKnownPackets) {
  const std::pair<Bytes, Bytes> cases[] = {
      {{5}, {0, 5}},
      {{5, 5}, {0xFF, 5}},
      {{5, 5, 6}, {0xFF, 5, 0, 6}},
      {{6, 5, 5, 6}, {3, 6, 5, 5, 6}},
      {{6, 5, 5}, {0, 6, 0xFF, 5}},
      {{6, 5, 5, 5}, {0, 6, 0xFE, 5}},
      {Bytes(129, 9), {0x81, 9, 0, 9}},
  };
  for (const auto& [row, packed] : cases) expectPacksTo(row, 8, hoxStatusOk, packed);
}

TEST(PackBits, EqualsThePlainPackerWithAnyRoom) {
  Random random;
  for (int trial = 0; trial < 3000 && !HasFailure(); ++trial) {
    const Bytes row = randomRow(random), packed = plainPack(row);
    // A row has at least one byte and a packet at least two, so `needed` is 2 or more and the
    // range is never empty.
    const int32_t needed = int32_t(packed.size()), tooLittle = random.between(1, needed - 1);
    expectPacksTo(row, packedBound(int32_t(row.size())), hoxStatusOk, packed);
    expectPacksTo(row, needed, hoxStatusOk, packed);
    // When the room runs out, the packets that did fit stay written and the position counts them.
    expectPacksTo(row, tooLittle, hoxStatusTiffBufferExhausted, plainPack(row, tooLittle));

    GuardedArray<uint8_t> src(packed), dst(row.size());
    int32_t position = 0;
    EXPECT_EQ(hoxiUnpackBitsRow_TIFF_8u_C1(src.data(), &position, needed, dst.data(), dst.size()), hoxStatusOk);
    EXPECT_EQ(position, needed);
    EXPECT_EQ(dst.values(), row);
  }
}

TEST(PackBits, ReadsTheOutputPositionAsUnsigned) {
  constexpr uint32_t kStart = 0x80000000;
  const uint8_t row[] = {5, 5, 5};
  GuardedArray<uint8_t> room(2);
  int32_t position = int32_t(kStart);
  // The pointer is moved back by 2 GiB, so the position only leads to `room` if it is added as
  // 0x80000000. Taken as a negative number, it would lead 4 GiB below.
  EXPECT_EQ(hoxiPackBitsRow_TIFF_8u_C1(row, 3, room.data() - kStart, &position, 2), hoxStatusOk);
  EXPECT_EQ(uint32_t(position), kStart + 2);
  EXPECT_EQ(room.values(), Bytes({0xFE, 5}));
}

TEST(PackBits, UnpackingStopsAtTheEndOfTheRowOrTheFirstBadPacket) {
  const struct {
    Bytes coded;
    int32_t start, rowLength;
    Bytes produced;
    int32_t end;
  } cases[] = {
      {{0x80, 1, 7, 8, 0xFE, 9, 0x80}, 0, 5, {7, 8, 9, 9, 9}, 6},
      {{1, 7, 8}, 0, 5, {7, 8}, 3},     // The data ends early.
      {{5, 7, 8}, 0, 8, {}, 1},         // A literal is cut short.
      {{0, 7, 0xFF}, 0, 5, {7}, 3},     // A repeat has no value.
      {{0xFD, 7}, 0, 2, {}, 1},         // A repeat would overrun the row.
      {{0, 6, 1, 7, 8}, 0, 2, {6}, 3},  // So would a literal.
      {{0, 7}, 9, 1, {}, 9},            // The position lies past the end.
  };
  // Copies each case, because `produced` is padded further down.
  for (auto [coded, start, rowLength, produced, end] : cases) {
    GuardedArray<uint8_t> src(coded), dst(rowLength);
    GuardedArray<int32_t> position(std::vector{start}, kOddAddress);
    EXPECT_EQ(hoxiUnpackBitsRow_TIFF_8u_C1(src.data(), position.data(), src.size(), dst.data(), rowLength),
              std::ssize(produced) == rowLength ? hoxStatusOk : hoxStatusTiffBufferExhausted);
    // After a bad packet the position lies just past its header, and nothing of the packet is
    // written. A header of 0x80 is skipped, but in the first case the last one stays unread
    // because the row is already full: the end is 6 of 7 bytes.
    EXPECT_EQ(position.values()[0], end);
    produced.resize(rowLength, kCanary);
    EXPECT_EQ(dst.values(), produced);
  }
}

TEST(PackBits, ExchangesStripsWithLibtiff) {
  const Image<uint8_t> picture = cutTo16Levels(drawPicture({333, 100}, 1));

  // Each row is packed by itself, so the bound for one row is taken once per row; the strip is
  // then cut to what was used.
  Bytes strip(packedBound(picture.width) * picture.height);
  strip.resize(packStrip(picture, strip.data()));
  MemoryTiff ours(picture.size());
  ours.writeStrip(strip);
  Image<uint8_t> readByPeer(picture.size());
  ours.readPixels(readByPeer);
  EXPECT_TRUE(identical(readByPeer, picture));

  // The pixels are compared and not the packed bytes, because two packers may split the same row
  // into different packets.
  MemoryTiff theirs(picture.size());
  theirs.writePixels(picture);
  strip = theirs.readStrip();
  Image<uint8_t> readByUs(picture.size());
  EXPECT_EQ(unpackStrip(strip, readByUs), std::ssize(strip));
  EXPECT_TRUE(identical(readByUs, picture));
}

TEST(PackBits, ChecksItsArguments) {
  ArgumentChecks(hoxiPackBitsRow_TIFF_8u_C1, kReadOnly, 4, kReadOnly, kReadOnly, 8)
      .refusesNull<0, 2, 3>()
      .refuses<1, 4>(hoxStatusBadSize, {0, -1});
  // Unlike the packer, which reads its position as unsigned, the unpacker refuses a negative one
  // as a bad size. A position past the end of the data counts as exhausted input instead.
  int32_t negative = -1;
  ArgumentChecks(hoxiUnpackBitsRow_TIFF_8u_C1, kReadOnly, kReadOnly, 4, kReadOnly, 8)
      .refusesNull<0, 1, 3>()
      .refuses<2, 4>(hoxStatusBadSize, {0, -1})
      .refuses<1>(hoxStatusBadSize, {&negative});
}

}  // namespace
}  // namespace hox::test::tiff
