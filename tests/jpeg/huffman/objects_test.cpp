// Sizing, building and releasing tables and states, and fitting a table to counts.
#include "tests/jpeg/huffman/objects.h"

#include <numeric>

#include "tests/support/argument_checks.h"
#include "tests/support/core_services.h"
#include "tests/support/guarded.h"

namespace hox::test::jpeg_huffman {
namespace {

// `lists` are the arguments, if any, that come before the object.
template <class T, class... Lists>
void expectLifeCycle(int32_t expectedSize, HoxStatus (*getSize)(int32_t*), auto init, auto initAlloc,
                     HoxStatus (*release)(T*), HoxStatus status, Lists... lists) {
  int32_t size = 0;
  EXPECT_EQ(getSize(&size), hoxStatusOk);
  ASSERT_EQ(size, expectedSize);
  const GuardedArray<uint8_t> own(size);
  // The object fills its guarded memory exactly, and `status` may be an error: bad lists are part
  // of the life cycle too.
  EXPECT_EQ(init(lists..., reinterpret_cast<T*>(own.data())), status);

  FakeCore core;
  // Makes the first allocation fail and lets the next one succeed, so the same call can be tried
  // twice.
  core.failingAllocation = 0;
  T* object = reinterpret_cast<T*>(own.data());
  EXPECT_EQ(initAlloc(lists..., &object), hoxStatusNullPointer);
  // After a failed allocation the caller's pointer must be unchanged, which is why it starts with
  // a known address.
  EXPECT_EQ(object, reinterpret_cast<T*>(own.data()));
  EXPECT_EQ(initAlloc(lists..., &object), status);
  // Holds for a bad table as well: the block is handed out despite the error status, and the
  // caller must release it.
  ASSERT_EQ(core.liveBlocks, 1);
  // Both ways of making the object must agree in all bytes, so no byte may be left as the memory
  // happened to be.
  EXPECT_EQ(Bytes(reinterpret_cast<uint8_t*>(object), reinterpret_cast<uint8_t*>(object) + size), own.values());
  EXPECT_EQ(release(object), hoxStatusOk);
  EXPECT_EQ(core.liveBlocks, 0);

  for (const HoxStatus refusal :
       {getSize(nullptr), init(lists..., nullptr), initAlloc(lists..., nullptr), release(nullptr)})
    EXPECT_EQ(refusal, hoxStatusNullPointer);
}

TEST(HuffmanObjects, StatesAreSizedMadeAndReleased) {
  expectLifeCycle(24, hoxiDecodeHuffmanStateGetBufSize_JPEG_8u, hoxiDecodeHuffmanStateInit_JPEG_8u,
                  hoxiDecodeHuffmanStateInitAlloc_JPEG_8u, hoxiDecodeHuffmanStateFree_JPEG_8u, hoxStatusOk);
  expectLifeCycle(1048, hoxiEncodeHuffmanStateGetBufSize_JPEG_8u, hoxiEncodeHuffmanStateInit_JPEG_8u,
                  hoxiEncodeHuffmanStateInitAlloc_JPEG_8u, hoxiEncodeHuffmanStateFree_JPEG_8u, hoxStatusOk);
}

TEST(HuffmanObjects, SpecsAreSizedMadeAndReleasedEvenIfTheirListsAreBad) {
  constexpr HoxStatus kOk = hoxStatusOk, kBad = hoxStatusBadHuffmanTable;
  // bits[i] is the number of codes of i + 1 bits. {3} fails because one bit gives two codes. Seven
  // codes of 1 to 7 bits leave two of 8 bits, so a third is too many. With one code of each length
  // up to 8, two codes of 9 bits remain, not 200; the decoder accepts this, as it checks codes of
  // up to 8 bits only.
  const struct {
    std::array<uint8_t, 16> bits;
    HoxStatus decoder, encoder;
  } cases[] = {
      {{}, kOk, kOk},
      {{0, 1, 5, 1, 1, 1, 1, 1, 1}, kOk, kOk},
      {{0, 0, 0, 0, 0, 0, 0, 255, 1}, kOk, kOk},
      {{0, 0, 0, 0, 0, 0, 0, 0, 255, 2}, kBad, kBad},  // 257 codes.
      {{2}, kOk, kBad},                                // A code of 1-bits only.
      {{3}, kBad, kBad},
      {{1, 1, 1, 1, 1, 1, 1, 3}, kBad, kBad},
      {{1, 1, 1, 1, 1, 1, 1, 1, 200}, kOk, kBad},  // The excess is among the long codes.
  };
  for (const auto& [bits, decoder, encoder] : cases) {
    // The list holds as many values as the counts ask for, but at most 256, so 257 codes must be
    // refused without reading a 257th value. All values are 7: repeated symbols are no error.
    const GuardedArray<uint8_t> values(Bytes(std::min(std::accumulate(bits.begin(), bits.end(), 0), 256), 7));
    expectLifeCycle(1644, hoxiDecodeHuffmanSpecGetBufSize_JPEG_8u, hoxiDecodeHuffmanSpecInit_JPEG_8u,
                    hoxiDecodeHuffmanSpecInitAlloc_JPEG_8u, hoxiDecodeHuffmanSpecFree_JPEG_8u, decoder, bits.data(),
                    values.data());
    expectLifeCycle(1024, hoxiEncodeHuffmanSpecGetBufSize_JPEG_8u, hoxiEncodeHuffmanSpecInit_JPEG_8u,
                    hoxiEncodeHuffmanSpecInitAlloc_JPEG_8u, hoxiEncodeHuffmanSpecFree_JPEG_8u, encoder, bits.data(),
                    values.data());
  }
  // The null object pointer is covered by expectLifeCycle; these check the two lists.
  ArgumentChecks(hoxiDecodeHuffmanSpecInit_JPEG_8u, kReadOnly, kReadOnly, kReadOnly).refusesNull<0, 1>();
  ArgumentChecks(hoxiEncodeHuffmanSpecInit_JPEG_8u, kReadOnly, kReadOnly, kReadOnly).refusesNull<0, 1>();
  ArgumentChecks(hoxiDecodeHuffmanSpecInitAlloc_JPEG_8u, kReadOnly, kReadOnly, kReadOnly).refusesNull<0, 1>();
  ArgumentChecks(hoxiEncodeHuffmanSpecInitAlloc_JPEG_8u, kReadOnly, kReadOnly, kReadOnly).refusesNull<0, 1>();
}

// With these counts each symbol's optimal code is one bit shorter than that of the symbol before.
Counts steepCounts(int symbols) {
  // The counts run 1, 2, 3, 5, 8: the sum of the smaller ones stays ahead of the next but one, so
  // each merge adds a single symbol.
  Counts counts = {1, 2};
  for (int i = 2; i < symbols; ++i) counts[i] = counts[i - 1] + counts[i - 2];
  return counts;
}

TEST(CodeLengths, GivesKnownLists) {
  // One code is kept back so that none consists of 1-bits only: three equal counts give three
  // codes of 2 bits, not one of 1 bit. The count -1 gets the shortest code, so counts are read as
  // unsigned, and their sum there exceeds 32 bits. Seventeen steep counts would need 17 bits; the
  // limit of 16 leaves no code of 15 bits and three of 16.
  const std::pair<Counts, HuffmanLists> cases[] = {
      {{}, {}},
      {{0, 0, 9}, {{1}, {2}}},
      {{1, 1, 1}, {{0, 3}, {0, 1, 2}}},
      {{2, 1, 1}, {{1, 1, 1}, {0, 1, 2}}},
      {{2000000000, -1, 2000000000, 2000000001}, {{1, 1, 1, 1}, {1, 3, 0, 2}}},
      {steepCounts(17),
       {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 3}, {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}},
  };
  for (const auto& [counts, lists] : cases) {
    // The counts lie at an odd address, so they must be read without relying on the alignment of
    // int32_t.
    const GuardedArray<int32_t> src({counts.begin(), counts.end()}, kOddAddress);
    const GuardedArray<uint8_t> bits(16), values(lists.values.size());
    EXPECT_EQ(hoxiEncodeHuffmanRawTableInit_JPEG_8u(src.data(), bits.data(), values.data()), hoxStatusOk);
    EXPECT_EQ(bits.values(), Bytes(lists.bits.begin(), lists.bits.end()));
    EXPECT_EQ(values.values(), lists.values);
  }
}

TEST(CodeLengths, LimitsCodesOfUpTo32Bits) {
  const HuffmanLists lists = fitLists(steepCounts(32));
  // Shortening the codes to 16 bits must not lose a symbol, and the result must still be a table
  // that the encoder accepts.
  EXPECT_EQ(std::accumulate(lists.bits.begin(), lists.bits.end(), 0), 32);
  EXPECT_EQ(EncodeSpec(lists).status, hoxStatusOk);
  // One more symbol needs 33 bits. The outputs are kReadOnly, so the refusal must come before
  // anything is written.
  EXPECT_EQ(hoxiEncodeHuffmanRawTableInit_JPEG_8u(steepCounts(33).data(), kReadOnly, kReadOnly),
            hoxStatusBadHuffmanTable);
}

}  // namespace
}  // namespace hox::test::jpeg_huffman
