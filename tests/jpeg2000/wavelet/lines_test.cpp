// The row and column functions, against the plain versions and double precision.
#include "jpeg2000/wavelet/schemes_97.h"
#include "tests/jpeg2000/wavelet/plain_wavelets.h"
#include "tests/jpeg2000/wavelet/signatures.h"
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"

namespace hox::test::jpeg2000_wavelet {
namespace {

// Plain versions

// Taps by distance, and the distances in the order in which they are added.
struct Filter {
  std::vector<float> singles;
  std::vector<int64_t> fixed;
  // Matters for floats alone, whose sums round after each addition; the int64_t sums are the same
  // in any order.
  std::vector<int> order;
};

// With each tap beyond distance 0 counted twice, the fixed taps sum to 39515 + 2 * 13011 = 65537,
// so a constant line passes almost unchanged.
const Filter kForwardLow = {{0.60294902f, 0.26686412f, -0.078223266f, -0.016864119f, 0.026748758f},
                            {39515, 17489, -5126, -1105, 1753},
                            {4, 3, 2, 1, 0}};
const Filter kForwardHigh = {
    {1.1150870f, -0.59127176f, -0.057543527f, 0.091271766f}, {73078, -38749, -3771, 5982}, {3, 2, 1, 0}};
const Filter kInverseLow = {
    {1.1150870f, -0.26686412f, -0.057543527f, 0.016864119f}, {73078, -17489, -3771, 1105}, {2, 0, 3, 1}};
// Not kForwardHigh with its signs flipped: -38749 there is 38750 here, and 5982 is -5981. Deriving
// one table from the other would break equality.
const Filter kInverseHigh = {{0.60294902f, 0.59127176f, -0.078223266f, -0.091271766f, 0.026748758f},
                             {39515, 38750, -5126, -5981, 1753},
                             {3, 1, 4, 2, 0}};

// Filters a line of two samples directly instead of by lifting, reading four samples into each
// margin. int32_t wraps each pair sum and rounds each product; int16_t keeps the full products,
// then rounds and saturates once at the end.
template <class T>
void filterPair(Line<T>& x, const Filter& low, const Filter& high) {
  // A copy, because x[0] is overwritten before x[1] is computed from it.
  const Line<T> input = x;
  for (const int k : {0, 1}) {
    const Filter& filter = x.isHigh(k) ? high : low;
    std::conditional_t<std::is_integral_v<T>, int64_t, float> sum = 0;
    for (const int distance : filter.order) {
      // At distance 0 both sides are the same sample, so right is 0 to count the centre once.
      const T left = input[k - distance], right = distance > 0 ? input[k + distance] : 0;
      if constexpr (std::is_same_v<T, float>) sum += (left + right) * filter.singles[distance];
      if constexpr (std::is_same_v<T, int32_t>) sum += q16(sum32(left, right) * filter.fixed[distance]);
      if constexpr (std::is_same_v<T, int16_t>) sum += (left + right) * filter.fixed[distance];
    }
    x[k] = std::is_same_v<T, int16_t> ? sat16(q16(int64_t(sum))) : T(sum);
  }
}

// The band indices from `first` to N - `fromEnd`.
struct Interior {
  int first, fromEnd;

  // The shift rounds down, so k = -1 has index -1 and stays outside even if first is 0. With {2,
  // 1} and length 12, the indices 2 to 5 are inside, which are the positions 4 to 11; at length 4
  // nothing is.
  bool holds(int k, int length) const { return k >> 1 >= first && k >> 1 <= length / 2 - fromEnd; }
};

// For each phase, where each step takes the interior's kit.
constexpr Interior kForwardInterior[2][5] = {{{2, 1}, {2, 1}, {1, 2}, {1, 2}, {0, 3}},
                                             {{2, 1}, {1, 2}, {1, 2}, {0, 3}, {0, 3}}};
constexpr Interior kInverseInterior[2][4] = {{{2, 1}, {1, 2}, {1, 2}, {0, 3}}, {{2, 1}, {2, 1}, {1, 2}, {1, 2}}};

// Runs four lifting steps over the line, choosing a kit for each sample. A step can work in place
// because it writes one parity and takes its neighbours from the other. The high samples are
// scaled last, as the low step at i = 3 still needs them unscaled.
template <class T>
void forward97(Line<T>& x, const Kit<T>& interior, const Kit<T>& ends) {
  if (x.length == 2) return filterPair(x, kForwardLow, kForwardHigh);
  for (int i = 0; i < 4; ++i) {
    x.update(i % 2 == 0, [&](int k) {
      const bool inside = kForwardInterior[x.phase][i].holds(k, x.length);
      // Outside the interior, low samples after position 0 are scaled with a rounding of their
      // own. Only position 0 and the margin before it take the joint step of ends, so with phase
      // 1, where low positions are odd, no low sample within the line does.
      const Step<T> step = inside ? interior.forward[i] : i == 3 && k > 0 ? ends.separateLow : ends.forward[i];
      return step(x[k], x[k - 1], x[k + 1]);
    });
  }
  x.update(kHigh,
           [&](int k) { return (kForwardInterior[x.phase][4].holds(k, x.length) ? interior : ends).high(x[k]); });
}

// Works back through the steps, low samples first. The scaling has no pass of its own, as
// inverse[0] and inverse[1] include it.
template <class T>
void inverse97(Line<T>& x, const Kit<T>& interior, const Kit<T>& ends) {
  if (x.length == 2) return filterPair(x, kInverseLow, kInverseHigh);
  for (int i = 0; i < 4; ++i) {
    x.update(i % 2 == 1, [&](int k) {
      return (kInverseInterior[x.phase][i].holds(k, x.length) ? interior : ends).inverse[i](x[k], x[k - 1], x[k + 1]);
    });
  }
}

// The null separateLow of kQ15Kit is never called, because forward97 takes that step from ends
// alone.
void forwardRow16s(Line<int16_t>& x) { forward97(x, kQ15Kit, kQ16Kit<int16_t>); }
void forwardRow32s(Line<int32_t>& x) { forward97(x, kQ16Kit<int32_t>, kQ16Kit<int32_t>); }

// The ends always scale their low samples separately, and so does the whole line unless
// jointInterior is set. The two forms are equal on paper but round differently, and the results
// have to match exactly.
void forwardFloats(Line<float>& x, bool jointInterior) {
  Kit<float> separate = kFloatKit;
  separate.forward[3] = separate.separateLow;
  forward97(x, jointInterior ? kFloatKit : separate, separate);
}
void forwardRow32f(Line<float>& x) {
  forwardFloats(x, x.length / 2 >= wavelet::kFewestJointPairs && x.length / 2 <= wavelet::kMostJointPairs);
}
void forwardColumn32f(Line<float>& x) { forwardFloats(x, false); }

void inverseRow16s(Line<int16_t>& x) {
  Kit<int16_t> interior = kQ15Kit;
  // Multiplies by 11813 once, where kQ15Kit multiplies by 23627 and halves. For l + r = 2 this
  // gives (23626 + 16384) >> 15 = 1, but the kit gets 63638 >> 15 = 1 and halves it to 0.
  interior.inverse[0] = [](auto v, auto l, auto r) {
    return sat16(q15(sat16(2 * v), 20155) - q15(sat16(l + r), 11813));
  };
  inverse97(x, interior, kQ16Kit<int16_t>);
}
void inverseRow32s(Line<int32_t>& x) { inverse97(x, kQ16Kit<int32_t>, kQ16Kit<int32_t>); }
void inverse32f(Line<float>& x) { inverse97(x, kFloatKit, kFloatKit); }

// Calling the library

template <class T>
using Lines = std::vector<Line<T>>;

enum Orientation { kRows, kColumns };

struct Shape {
  Orientation orientation;
  // The number of lifting steps, and so the furthest that a result can reach for samples on either
  // side.
  int steps;
};

constexpr Shape kRows53 = {kRows, 2}, kColumns53 = {kColumns, 2}, kRows97 = {kRows, 4}, kColumns97 = {kColumns, 4};

// Holds exactly the positions first, first + stride, ... up to `last` of some lines.
template <class T>
class Region {
 public:
  // memory_ has to stay the last member: its initialiser calls size() and position(), which read
  // the three members declared before it.
  Region(const Lines<T>& lines, Orientation orientation, int first, int last, int stride, Placement placement)
      : rows_(orientation == kRows),
        first_(first),
        stride_(stride),
        memory_(makeImage<T>(size((last - first) / stride + 1, int(lines.size())), 1,
                             [&](int x, int y, int) { return lines[rows_ ? y : x][position(x, y)]; }),
                placement) {}

  HoxRoiSize size(int along, int across) const { return rows_ ? HoxRoiSize{along, across} : HoxRoiSize{across, along}; }
  int32_t step() const { return memory_.step(); }

  // Points at the first position held that is not negative. For first = -3 and stride 2, before is
  // (1 + 3) / 2 = 2, which skips -3 and -1 and lands on 1.
  T* origin() const {
    const int before = (stride_ - 1 - first_) / stride_;
    return rows_ ? memory_.data(before, 0) : memory_.data(0, before);
  }

  void copyTo(Lines<T>& lines) const {
    const Image<T> image = memory_.image();
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) lines[rows_ ? y : x][position(x, y)] = image.at(x, y);
    }
  }

 private:
  int position(int x, int y) const { return first_ + stride_ * (rows_ ? x : y); }

  bool rows_;
  int first_, stride_;
  GuardedImage<T> memory_;
};

// The two bands get different steps.
Placement padded(Placement placement) {
  placement.padding += 8;
  return placement;
}

// Returns the lines with both bands interleaved at their own positions. The margins come back as
// they went in, so they must be reflected anew before an inverse.
template <class T>
Lines<T> run(ForwardLines<T> function, Shape shape, Lines<T> lines, Placement placement = {}) {
  const int length = lines[0].length, phase = lines[0].phase;
  // With four steps and phase 0 this is -4 to length + 2: the first low sample, at 0, reaches back
  // to -4, and the last, at length - 2, up to length + 2. Phase 1 moves both ends up by one.
  const Region<T> x(lines, shape.orientation, phase - shape.steps, length + shape.steps - 2 + phase, 1, placement);
  const Region<T> low(lines, shape.orientation, phase, length - 1, 2, placement);
  const Region<T> high(lines, shape.orientation, 1 - phase, length - 1, 2, padded(placement));
  // Phase 1 is passed as 6, an even number, so a function that looked at the lowest bit alone
  // would fail. The size counts pairs along the line, not samples.
  EXPECT_EQ(function(x.origin(), x.step(), low.origin(), low.step(), high.origin(), high.step(),
                     x.size(length / 2, int(lines.size())), 6 * phase),
            hoxStatusOk);
  low.copyTo(lines);
  high.copyTo(lines);
  return lines;
}

template <class T>
Lines<T> run(InverseLines<T> function, Shape shape, Lines<T> lines, Placement placement = {}) {
  const int length = lines[0].length, phase = lines[0].phase;
  // With four steps and phase 0 the high samples run from -3 to length + 3, and the low ones lie
  // between them.
  const int first = 1 - shape.steps - phase, last = length + shape.steps - 1 - phase;  // Both are high positions.
  const Region<T> low(lines, shape.orientation, first + 1, last, 2, placement);
  const Region<T> high(lines, shape.orientation, first, last, 2, padded(placement));
  const Region<T> x(lines, shape.orientation, 0, length - 1, 1, placement);
  // Here phase 1 is passed as -3, so a negative value has to count as well.
  EXPECT_EQ(function(low.origin(), low.step(), high.origin(), high.step(), x.size(length / 2, int(lines.size())),
                     x.origin(), x.step(), -3 * phase),
            hoxStatusOk);
  x.copyTo(lines);
  return lines;
}

// Comparisons leave out the margins, where the plain versions store intermediate values and run
// keeps the input.
template <class T>
Image<T> withoutMargins(const Lines<T>& lines) {
  return makeImage<T>({lines[0].length, int(lines.size())}, 1, [&](int k, int line, int) { return lines[line][k]; });
}

// The margins hold random samples, not reflections, so a function that extended the lines by
// itself would fail. The type of function picks the overload of run, which lets one check serve
// both directions. The seed depends on pairs and count alone, so failures repeat.
template <class T>
void expectPlainResults(auto function, Shape shape, LineTransform<T> plain, int pairs, int count) {
  Random random(pairs + 100 * count);
  for (const int phase : {0, 1}) {
    Lines<T> input(count, {2 * pairs, phase});
    for (Line<T>& line : input) line.samples = loudOrQuiet<T>(random, line.samples.size());
    Lines<T> expected = input;
    for (Line<T>& line : expected) plain(line);
    for (const Placement& placement : kPlacements) {
      ASSERT_TRUE(identical(withoutMargins(run(function, shape, input, placement)), withoutMargins(expected)))
          << "phase " << phase << ", " << placement;
    }
  }
}

template <class T>
void expectPlainResults(auto function, Shape shape, LineTransform<T> plain) {
  if (shape.orientation == kRows) {
    for (int pairs = 1; pairs <= 28; ++pairs) expectPlainResults(function, shape, plain, pairs, 12);
    expectPlainResults(function, shape, plain, 1500, 4);
  } else {
    for (int pairs = 1; pairs <= 8; ++pairs) {
      for (const int width : {1, 3, 4, 7, 8, 9, 21}) expectPlainResults(function, shape, plain, pairs, width);
    }
    for (const int width : {1025, 1033}) expectPlainResults(function, shape, plain, 3, width);  // Several strips.
  }
}

// In the 16-bit line functions even the sum of two neighbours wraps to 16 bits: 32767 + 32767
// becomes -2, which halves to -1.
TEST(WaveletLines, Reversible53EqualsTheTextbook) {
  expectPlainResults(hoxiWTFwdRow_B53_JPEG2K_16s_C1R, kRows53, Plain53<int16_t>::forward);
  expectPlainResults(hoxiWTFwdRow_B53_JPEG2K_32s_C1R, kRows53, Plain53<int32_t>::forward);
  expectPlainResults(hoxiWTInvRow_B53_JPEG2K_16s_C1R, kRows53, Plain53<int16_t>::inverse);
  expectPlainResults(hoxiWTInvRow_B53_JPEG2K_32s_C1R, kRows53, Plain53<int32_t>::inverse);
  expectPlainResults(hoxiWTFwdCol_B53_JPEG2K_16s_C1R, kColumns53, Plain53<int16_t>::forward);
  expectPlainResults(hoxiWTFwdCol_B53_JPEG2K_32s_C1R, kColumns53, Plain53<int32_t>::forward);
  expectPlainResults(hoxiWTInvCol_B53_JPEG2K_16s_C1R, kColumns53, Plain53<int16_t>::inverse);
  expectPlainResults(hoxiWTInvCol_B53_JPEG2K_32s_C1R, kColumns53, Plain53<int32_t>::inverse);
}

TEST(WaveletLines, Irreversible97EqualsItsFormulas) {
  expectPlainResults(hoxiWTFwdRow_D97_JPEG2K_16s_C1R, kRows97, forwardRow16s);
  expectPlainResults(hoxiWTFwdRow_D97_JPEG2K_32s_C1R, kRows97, forwardRow32s);
  expectPlainResults(hoxiWTFwdRow_D97_JPEG2K_32f_C1R, kRows97, forwardRow32f);
  expectPlainResults(hoxiWTInvRow_D97_JPEG2K_16s_C1R, kRows97, inverseRow16s);
  expectPlainResults(hoxiWTInvRow_D97_JPEG2K_32s_C1R, kRows97, inverseRow32s);
  expectPlainResults(hoxiWTInvRow_D97_JPEG2K_32f_C1R, kRows97, inverse32f);
  expectPlainResults(hoxiWTFwdCol_D97_JPEG2K_32f_C1R, kColumns97, forwardColumn32f);
  expectPlainResults(hoxiWTInvCol_D97_JPEG2K_32f_C1R, kColumns97, inverse32f);
}

TEST(WaveletLines, VeryLongFloatRowsScaleSeparatelyAgain) {
  // The first length is the last with the joint low step in its interior; one pair more, and all
  // low samples are scaled separately.
  for (const int pairs : {wavelet::kMostJointPairs, wavelet::kMostJointPairs + 1})
    expectPlainResults(hoxiWTFwdRow_D97_JPEG2K_32f_C1R, kRows97, forwardRow32f, pairs, 1);
}

// Holds the forward transform against the exact one, and the round trip against the samples.
template <class T>
void expectWithin(double tolerance, Shape shape, ForwardLines<T> forward, InverseLines<T> inverse) {
  Random random;
  for (const int phase : {0, 1}) {
    for (const int pairs : {1, 2, 40}) {
      Line<T> x = {2 * pairs, phase};
      x.samples = random.values<T>(x.samples.size(), -2048, 2047);
      x.reflectIntoMargins();
      Line<double> exact = x.template convert<double>();
      exactForward97(exact);
      Line<T> bands = run(forward, shape, {x})[0];
      // run returned the margins of x, but the inverse needs those of the bands.
      bands.reflectIntoMargins();
      const Line<T> restored = run(inverse, shape, {bands})[0];
      for (int k = 0; k < x.length; ++k) {
        EXPECT_NEAR(bands[k], exact[k], tolerance);
        EXPECT_NEAR(restored[k], x[k], 2 * tolerance);
      }
    }
  }
}

TEST(WaveletLines, Irreversible97StaysCloseToDoublePrecision) {
  expectWithin(3, kRows97, hoxiWTFwdRow_D97_JPEG2K_16s_C1R, hoxiWTInvRow_D97_JPEG2K_16s_C1R);
  expectWithin(3, kRows97, hoxiWTFwdRow_D97_JPEG2K_32s_C1R, hoxiWTInvRow_D97_JPEG2K_32s_C1R);
  expectWithin(0.002, kRows97, hoxiWTFwdRow_D97_JPEG2K_32f_C1R, hoxiWTInvRow_D97_JPEG2K_32f_C1R);
  expectWithin(0.002, kColumns97, hoxiWTFwdCol_D97_JPEG2K_32f_C1R, hoxiWTInvCol_D97_JPEG2K_32f_C1R);
}

// Overflow does no harm, because the inverse forms the same wrapped sum from the same neighbours.
// With v = 5 between two samples of 32767 the halved sum is -1, so the forward step gives 6 and
// the inverse 6 - 1 = 5.
TEST(WaveletLines, Reversible53Restores16BitSamplesOfAnySize) {
  Random random;
  for (const Placement& placement : kPlacements) {
    Line<int16_t> x = {90, random.between(0, 1)};
    x.samples = random.values<int16_t>(x.samples.size());
    x.reflectIntoMargins();
    Line<int16_t> bands = run(hoxiWTFwdRow_B53_JPEG2K_16s_C1R, kRows53, {x}, placement)[0];
    bands.reflectIntoMargins();
    EXPECT_TRUE(identical(withoutMargins(run(hoxiWTInvRow_B53_JPEG2K_16s_C1R, kRows53, {bands})),
                          withoutMargins<int16_t>({x})));
  }
}

// Transforms 12 equal samples. Starting at x[4] leaves four on either side, as many as the 9/7
// steps can reach.
template <class T>
void expectBandsOfConstant(ForwardLines<T> function, std::type_identity_t<T> constant, int phase, std::vector<T> lows,
                           std::vector<T> highs) {
  const std::vector<T> x(20, constant);
  std::vector<T> low(6), high(6);
  function(&x[4], 1, low.data(), 1, high.data(), 1, {6, 1}, phase);
  EXPECT_EQ(low, lows);
  EXPECT_EQ(high, highs);
}

TEST(WaveletLines, GiveKnownValues) {
  const auto forward32s = hoxiWTFwdRow_D97_JPEG2K_32s_C1R;
  // Before the low step the low samples are 80620 and the high ones -3. The joint step rounds
  // 65533.57 to 65534. The last sample is scaled separately: its neighbours' part is first rounded
  // to -3, and then 65533.30 to 65533.
  expectBandsOfConstant(forward32s, 65536, 0, {65534, 65534, 65534, 65534, 65534, 65533}, std::vector(6, -4));
  // With phase 1 the interior of the low step ends two samples before the end, so two values are
  // 65533.
  expectBandsOfConstant(forward32s, 65536, 1, {65534, 65534, 65534, 65534, 65533, 65533}, std::vector(6, -4));
  expectBandsOfConstant(forward32s, -7, 0, std::vector(6, -8), std::vector(6, -1));
  const auto forward16s = hoxiWTFwdRow_D97_JPEG2K_16s_C1R;
  expectBandsOfConstant(forward16s, 1000, 0, std::vector<int16_t>(6, 1000), std::vector<int16_t>(6, 0));
  // Loud enough to tell the kits apart. In the first step the interior saturates 40000 to 32767
  // and gets 20000 - 25986 = -5986, while the ends get -43445, saturated to -32768.
  expectBandsOfConstant(forward16s, 20000, 1, {20825, 24557, 28586, 28586, 26636, 26636},
                        {10677, -4721, 20154, 20154, 28225, 32767});
}

TEST(WaveletLines, CheckTheirArguments) {
  for (const auto forward :
       {hoxiWTFwdRow_B53_JPEG2K_16s_C1R, hoxiWTFwdCol_B53_JPEG2K_16s_C1R, hoxiWTFwdRow_D97_JPEG2K_16s_C1R}) {
    // The numbers below are argument positions. The size is argument 6 here but 4 for the inverse,
    // where it precedes the destination.
    ArgumentChecks(forward, kReadOnly, 64, kReadOnly, 64, kReadOnly, 64, {4, 4}, 0)
        .refusesNull<0, 2, 4>()
        .refusesBadStep<1, 3, 5>()
        .refusesEmptyRegion<6>();
  }
  for (const auto inverse : {hoxiWTInvRow_D97_JPEG2K_32f_C1R, hoxiWTInvCol_D97_JPEG2K_32f_C1R}) {
    ArgumentChecks(inverse, kReadOnly, 64, kReadOnly, 64, {4, 4}, kReadOnly, 64, 0)
        .refusesNull<0, 2, 5>()
        .refusesBadStep<1, 3, 6>()
        .refusesEmptyRegion<4>();
  }
}

}  // namespace
}  // namespace hox::test::jpeg2000_wavelet
