// The syntax of a coded set, and its code tables.
//
// A set is one or more coefficients at rising positions up to 15. A run is the number of positions skipped.
//   the first coefficient:  first symbol, sign, [level], [run]
//   each further one:       [run], index symbol, sign, [level]
// An index symbol is 2 sequel + (magnitude > 1), and a first symbol is 2 index symbol + (run = 0). A level is coded
// only if the magnitude is above 1, and a run only if it is above 0.
//
// Index symbols and levels each have two tables, chosen by a context. That is 1 while the first run was 0 and every
// sequel so far has been a neighbour, and 0 from then on.
#pragma once

#include <array>
#include <string_view>

#include "jpegxr/bit_stream.h"

namespace hox::jpegxr {

inline constexpr uint32_t kLastPosition = 15;
inline constexpr uint32_t kFirstPosition = 1;  // In a scan; 0 is the DC coefficient's.
inline constexpr uint32_t kFirstPosition422 = 2;
inline constexpr uint32_t kFirstPosition420 = 10;

// What comes after a coefficient. The value is also the least number of positions that this takes.
enum Sequel : uint32_t { kEnd, kNeighbour, kRun };

// What a symbol adds to the two discriminants of its table: the bits that it saves over the alternative below, and
// the bits that the alternative above would save.
struct Training {
  int32_t first, second;
};

// A prefix code, ready for both directions.
template <int kSymbols, int kLongest>
struct Codebook {
  static constexpr int kPeekLength = kLongest;

  struct Match {
    uint8_t symbol, length;
  };

  Match matches[1 << kLongest] = {};  // By the next bits of the stream.
  Bits codes[kSymbols] = {};
  Training training[kSymbols] = {};

  constexpr void define(uint32_t symbol, Bits code) {
    codes[symbol] = code;
    const uint32_t spareBits = kLongest - code.length;
    std::fill_n(matches + (code.value << spareBits), 1 << spareBits, Match{uint8_t(symbol), uint8_t(code.length)});
  }
};

// The codes of a table, written as strings of 0 and 1 with spaces between them.
class CodeList {
 public:
  constexpr CodeList(const char* text) {
    for (const char digit : std::string_view(text)) {
      if (digit == ' ') {
        ++size_;
      } else {
        codes_[size_ - 1] = codes_[size_ - 1] + Bits{digit == '1', 1};
      }
    }
  }

  constexpr uint32_t size() const { return size_; }
  constexpr Bits operator[](uint32_t symbol) const { return codes_[symbol]; }

 private:
  Bits codes_[12] = {};
  uint32_t size_ = 1;
};

// Consecutive symbols from `first` on. Each code stands for as many as the extra bits that follow it tell apart.
template <class Book>
constexpr Book makeCodebook(const CodeList& codes, uint32_t first = 0, std::array<uint32_t, 12> extraBits = {}) {
  Book book;
  for (uint32_t i = 0, symbol = first; i < codes.size(); ++i) {
    for (uint32_t extra = 0; extra < 1u << extraBits[i]; ++extra)
      book.define(symbol++, codes[i] + Bits{extra, extraBits[i]});
  }
  return book;
}

// The alternatives of an adaptive table, with their training. Those at the ends use their one neighbour for both.
template <class Book, class... Books>
constexpr auto makeAlternatives(Book lowest, Books... others) {
  std::array<Book, 1 + sizeof...(Books)> books{lowest, others...};
  for (size_t i = 0; i < books.size(); ++i) {
    for (size_t symbol = 0; symbol < std::size(lowest.codes); ++symbol) {
      const auto savingAbove = [&](size_t lower) {
        return int32_t(books[lower].codes[symbol].length - books[lower + 1].codes[symbol].length);
      };
      books[i].training[symbol] = {savingAbove(i > 0 ? i - 1 : 0), savingAbove(std::min(i, books.size() - 2))};
    }
  }
  return books;
}

using FirstBook = Codebook<12, 8>;

inline constexpr auto kFirstBooks = makeAlternatives(
    makeCodebook<FirstBook>("00001 000001 0000000 0000001 00100 010 00101 1 00110 0001 00111 011"),
    makeCodebook<FirstBook>("0010 00010 000000 000001 0011 010 00011 11 011 100 00001 101"),
    makeCodebook<FirstBook>("11 001 0000000 0000001 00001 010 0000010 011 100 101 0000011 0001"),
    makeCodebook<FirstBook>("001 11 0000000 00001 00010 010 0000001 011 00011 100 000001 101"),
    makeCodebook<FirstBook>("010 1 0000001 0001 0000010 011 00000000 0010 0000011 0011 00000001 00001"));

using IndexBook = Codebook<6, 5>;

inline constexpr auto kIndexBooks = makeAlternatives(
    makeCodebook<IndexBook>("1 00000 001 00001 01 0001"), makeCodebook<IndexBook>("01 0000 10 0001 11 001"),
    makeCodebook<IndexBook>("0000 0001 01 10 11 001"), makeCodebook<IndexBook>("00000 00001 01 1 0001 001"));

// The last two positions leave room for fewer sequels, and have fixed codes.
inline constexpr uint32_t kFirstFixedPosition = 14;
inline constexpr IndexBook kFixedIndexBooks[] = {makeCodebook<IndexBook>("0 110 10 111"),
                                                 makeCodebook<IndexBook>("0 1")};

// A level's symbol is its magnitude, up to an escape that stands for all the larger ones. With 2^n + r = magnitude - 2,
// the escape is followed by n - 4 and by r in n bits. n - 4 is the sum of up to three fields, each there only if the
// one before is full.
inline constexpr uint32_t kEscape = 18;
inline constexpr uint32_t kEscapeBias = 2;
inline constexpr uint32_t kLeastEscapeLength = 4;
inline constexpr uint32_t kEscapeFieldLengths[] = {4, 2, 3};

using LevelBook = Codebook<kEscape + 1, 8>;

constexpr LevelBook makeLevelBook(const CodeList& codes) {
  return makeCodebook<LevelBook>(codes, 2, {0, 0, 1, 2, 2, 2, 0});
}

inline constexpr auto kLevelBooks = makeAlternatives(makeLevelBook("01 10 11 001 0001 00000 00001"),
                                                     makeLevelBook("1 01 001 0001 00001 000000 000001"));

// A run's code depends on the longest run that there is room for. Some codes can express longer ones than that.
using RunBook = Codebook<15, 7>;

constexpr RunBook makeRunBook(uint32_t room) {
  constexpr CodeList kShortRuns[] = {"", "1 0", "1 01 00", "1 01 001 000"};
  constexpr CodeList kRunIndices = "1 01 001 0000 0001";
  if (room <= 4) return makeCodebook<RunBook>(kShortRuns[std::max(room, 1u) - 1], 1);
  if (room <= 6) return makeCodebook<RunBook>(kRunIndices, 1, {0, 0, 0, 0, 1});
  if (room <= 10) return makeCodebook<RunBook>(kRunIndices, 1, {0, 0, 1, 1, 2});
  return makeCodebook<RunBook>(kRunIndices, 1, {0, 0, 1, 1, 3});
}

// By the position at which the run starts.
inline constexpr auto kRunBooks = [] {
  std::array<RunBook, kLastPosition + 1> books;
  for (uint32_t start = 0; start <= kLastPosition; ++start) books[start] = makeRunBook(kLastPosition - start);
  return books;
}();

}  // namespace hox::jpegxr
