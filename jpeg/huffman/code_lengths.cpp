// From symbol counts to the lists BITS and HUFFVAL, by the procedure of ISO/IEC 10918-1, Annex K.2.
#include "core/checks.h"
#include "jpeg/huffman/symbols.h"

namespace hox {

using namespace huffman;

namespace {

// One more symbol is given a code and then dropped, so that no real code consists of 1-bits only.
constexpr int kReserved = kSymbolCount;
constexpr int kMaxOptimalLength = 32;

using CodeLengths = std::array<int, kSymbolCount + 1>;
using CodesOfLength = std::array<int, kMaxOptimalLength + 1>;

// Huffman's method: the two lightest trees join until one is left. A tree is named after a symbol, and takes the name
// of its lighter half; of two equal weights, that with the higher name counts as the lighter.
CodeLengths optimalLengths(const int32_t* counts) {
  constexpr int kNameBits = 9, kNameMask = (1 << kNameBits) - 1;
  const auto nameOf = [](uint64_t tree) { return int(~tree & kNameMask); };
  std::array<uint64_t, kSymbolCount + 1> trees;  // Weight and inverted name, so that they sort; the lightest is last.
  int treeCount = 0;
  const auto add = [&](uint64_t weight, int name) {
    const uint64_t tree = weight << kNameBits | (~name & kNameMask);
    int slot = treeCount++;
    for (; slot > 0 && trees[slot - 1] < tree; --slot) trees[slot] = trees[slot - 1];
    trees[slot] = tree;
  };
  for (int symbol = 0; symbol < kSymbolCount; ++symbol) {
    if (const auto count = load<uint32_t>(counts + symbol)) add(count, symbol);
  }
  add(1, kReserved);

  CodeLengths lengths{};
  std::array<int, kSymbolCount + 1> nextInTree;
  nextInTree.fill(-1);
  while (treeCount > 1) {
    const uint64_t lightest = trees[--treeCount], second = trees[--treeCount];
    int last = nameOf(lightest);
    while (nextInTree[last] >= 0) last = nextInTree[last];
    nextInTree[last] = nameOf(second);
    for (int symbol = nameOf(lightest); symbol >= 0; symbol = nextInTree[symbol]) ++lengths[symbol];
    add((lightest >> kNameBits) + (second >> kNameBits), nameOf(lightest));
  }
  return lengths;
}

// Of two codes that are too long, one moves up to their common prefix and the other pairs with a shorter code.
void limitLengths(CodesOfLength& codes) {
  for (int length = kMaxOptimalLength; length > kMaxCodeLength; --length) {
    while (codes[length] > 0) {
      int shorter = length - 2;
      while (codes[shorter] == 0) --shorter;
      codes[length] -= 2;
      codes[length - 1] += 1;
      codes[shorter] -= 1;
      codes[shorter + 1] += 2;
    }
  }
}

HoxStatus buildLists(const int32_t* counts, uint8_t* listBits, uint8_t* listValues) {
  const CodeLengths lengths = optimalLengths(counts);
  const int longest = *std::max_element(lengths.begin(), lengths.end());
  if (longest > kMaxOptimalLength) return hoxStatusBadHuffmanTable;
  CodesOfLength codes{};
  for (const int length : lengths) codes[length] += length > 0;
  limitLengths(codes);
  --codes[std::min(longest, kMaxCodeLength)];  // The reserved one.
  std::copy_n(codes.begin() + 1, kMaxCodeLength, listBits);
  for (int length = 1; length <= longest; ++length) {
    for (int symbol = 0; symbol < kSymbolCount; ++symbol) {
      if (lengths[symbol] == length) *listValues++ = uint8_t(symbol);
    }
  }
  return hoxStatusOk;
}

}  // namespace

HoxStatus hoxiEncodeHuffmanRawTableInit_JPEG_8u(const int32_t* pStatistics, uint8_t* pListBits, uint8_t* pListVals) {
  if (const HoxStatus status = checkPointers(pStatistics, pListBits, pListVals)) return status;
  return buildLists(pStatistics, pListBits, pListVals);
}

}  // namespace hox
