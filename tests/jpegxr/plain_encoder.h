// The JPEG XR coefficient encoders, a symbol at a time, onto a string of '0' and '1'.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "tests/jpegxr/calls.h"

namespace hox::test::jpegxr {

// By coefficient index.
using Coefficients = std::array<int32_t, 16>;
using Flexbits = std::array<uint32_t, 16>;

class PlainEncoder {
 public:
  struct Split {
    Pairs pairs;
    Flexbits flexbits = {};
  };

  PlainEncoder();

  void init();
  void adapt(int band);
  void resetScan(int scan);

  int indexAt(int scan, int slot) const { return scans_[scan][slot].index; }

  // Through one of the scans, which is updated.
  Split split(int scan, const Coefficients& coefficients, int modelBits, int trim);

  void putSet(int band, int chroma, int firstPosition, const Pairs& pairs);
  void putFlexbits(const Flexbits& flexbits, int modelBits);
  void putCoefficients(const Coefficients& coefficients, int modelBits, int trim);

  const std::string& bits() const { return bits_; }

  // Whether every symbol of every alternative of every kind of table has been coded.
  bool hasUsedEveryCode() const;

 private:
  struct Kind;
  static const Kind kFirst, kIndex, kLevel;

  struct Table {
    const Kind* kind;
    int alternative;
    int first = 0, second = 0;
  };

  struct Slot {
    int index;
    uint32_t total;
  };

  void put(uint32_t value, int length);
  void putSymbol(Table& table, int symbol);
  void putRun(int run, int most);
  void putLevel(Table& table, uint32_t magnitude);

  std::vector<Table> tables_[2];  // For each band: first, index, index for luma; the same for chroma; level, level.
  Slot scans_[3][16] = {};
  std::string bits_;
  std::set<const std::string*> usedCodes_;
};

}  // namespace hox::test::jpegxr
