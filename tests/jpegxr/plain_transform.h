// The photo core transform of one block, a line at a time.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace hox::test::jpegxr {

// Integer arithmetic runs in 64 bits and wraps at each store, so overflow is defined and
// repeatable; floats stay in single precision throughout.
template <class T>
class PlainTransform {
 public:
  using Block = std::array<T, 16>;

  // `regrouped` selects the order of additions of the float region functions.
  static Block forward(Block x, bool regrouped) {
    // The four mirrored groups are disjoint and cover the block, so their order is free, but all
    // must finish before the quadrants are transformed. Regrouping matters for floats only: at
    // full width the integer sums are equal.
    apply(x, {0, 3, 12, 15}, hadamard, 0, regrouped);
    for (const Group group : kOtherCorners) apply(x, group, hadamard, 0, false);
    apply(x, {0, 1, 4, 5}, hadamard, 1, false);
    apply(x, {2, 3, 6, 7}, odd);
    // Rows and columns are exchanged relative to the group above, so the same step serves the
    // opposite quadrant.
    apply(x, {8, 12, 9, 13}, odd);
    apply(x, {10, 11, 14, 15}, oddOdd);
    return x;
  }

  static Block inverse(Block x, bool regrouped) {
    // The stages of forward in reverse: quadrants first, then mirrored groups.
    apply(x, {2, 3, 6, 7}, inverseOdd);
    apply(x, {8, 12, 9, 13}, inverseOdd);
    apply(x, {10, 11, 14, 15}, inverseOddOdd);
    apply(x, {0, 1, 4, 5}, hadamard, 1, regrouped);
    apply(x, {0, 3, 12, 15}, hadamard, 0, false);
    for (const Group group : kOtherCorners) apply(x, group, hadamard, 0, false);
    return x;
  }

 private:
  static constexpr bool kIsFloat = std::is_same_v<T, float>;
  using Wide = std::conditional_t<kIsFloat, float, int64_t>;
  using Group = std::array<int, 4>;
  static constexpr Group kOtherCorners[] = {{1, 2, 13, 14}, {4, 7, 8, 11}, {5, 6, 9, 10}};

  // Is read at full width, and wraps when it is assigned to.
  struct Value {
    T stored;
    Value(Wide value) : stored(T(value)) {}
    operator Wide() const { return stored; }
  };

  template <class Step, class... Options>
  static void apply(Block& x, Group at, Step step, Options... options) {
    Value values[] = {Wide(x[at[0]]), Wide(x[at[1]]), Wide(x[at[2]]), Wide(x[at[3]])};
    step(values[0], values[1], values[2], values[3], options...);
    for (int i = 0; i < 4; ++i) x[at[i]] = values[i].stored;
  }

  // (times x + offset) >> shift
  static Wide part(int times, Wide x, int offset, int shift) {
    if constexpr (kIsFloat) {
      return float(times) / float(1 << shift) * x;
    } else {
      // The cut to 32 bits comes before the shift, so a 32-bit difference can wrap here too. The
      // shift rounds down: for -1 halved with offset 0 it gives -1.
      return int32_t(times * x + offset) >> shift;
    }
  }

  // Its own inverse for integers at an equal offset. (5, 0, 0, 0) at offset 0 becomes (3, 2, 2,
  // 2), and a second pass restores it.
  static void hadamard(Value& a, Value& b, Value& c, Value& d, int offset, bool regrouped) {
    a = a + d;
    b = b - c;
    const Value newC = part(1, a - b, offset, 1) - d;
    const Value newD = regrouped ? (d + newC) - c : (d - c) + newC;
    a = a - newD;
    b = b + newC;
    c = newC;
    d = newD;
  }

  // Each step changes one value by an amount computed from another, which is what lets inverseOdd
  // undo the rounding exactly.
  static void odd(Value& a, Value& b, Value& c, Value& d) {
    b = b - c;
    a = a + d;
    c = c + part(1, b, 1, 1);
    d = part(1, a, 1, 1) - d;
    b = b - part(3, a, 4, 3);
    a = a + part(3, b, 4, 3);
    d = d - part(3, c, 4, 3);
    c = c + part(3, d, 4, 3);
    d = d + part(1, b, 0, 1);
    c = c - part(1, a, 1, 1);
    b = b - d;
    a = a + c;
  }

  // Takes the steps of odd backwards with the same offsets; a change to either has to be mirrored
  // in the other.
  static void inverseOdd(Value& a, Value& b, Value& c, Value& d) {
    b = b + d;
    a = a - c;
    d = d - part(1, b, 0, 1);
    c = c + part(1, a, 1, 1);
    a = a - part(3, b, 4, 3);
    b = b + part(3, a, 4, 3);
    c = c - part(3, d, 4, 3);
    d = d + part(3, c, 4, 3);
    c = c - part(1, b, 1, 1);
    d = part(1, a, 1, 1) - d;
    b = b + c;
    a = a - d;
  }

  template <class Rotate>
  static void betweenButterflies(Value& a, Value& b, Value& c, Value& d, Rotate rotate) {
    d = d + a;
    c = c - b;
    // Halves are kept because the same amounts must be taken back after the rotation, which may
    // change a and b but not c or d.
    const Value t1 = part(1, d, 0, 1), t2 = part(1, c, 0, 1);
    a = a - t1;
    b = b + t2;
    rotate();
    b = b - t2;
    a = a + t1;
    c = c + b;
    d = d - a;
  }

  static void oddOdd(Value& a, Value& b, Value& c, Value& d) {
    b = 0 - b;
    c = 0 - c;
    betweenButterflies(a, b, c, d, [&] {
      a = a + part(3, b, 4, 3);
      b = b - part(3, a, 3, 2);
      a = a + part(3, b, 3, 3);
    });
  }

  static void inverseOddOdd(Value& a, Value& b, Value& c, Value& d) {
    betweenButterflies(a, b, c, d, [&] {
      // Offsets follow their steps in reverse, 3, 3, 4 against 4, 3, 3, or the roundings would not
      // cancel.
      a = a - part(3, b, 3, 3);
      b = b + part(3, a, 3, 2);
      a = a - part(3, b, 4, 3);
    });
    b = 0 - b;
    c = 0 - c;
  }
};

}  // namespace hox::test::jpegxr
