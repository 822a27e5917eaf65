// One pair of rows of a vertical transform, for callers that keep the pipeline's rows themselves.
#include <cstdlib>

#include "core/checks.h"
#include "jpeg2000/wavelet/schemes_53.h"
#include "jpeg2000/wavelet/schemes_97.h"

namespace hox {

using namespace wavelet;

namespace {

// target = step(centre, left, right)
template <class Scheme, int kStep, class T = typename Scheme::Sample>
struct RowStep {
  // The three sources are loaded before the target is stored, so the target may be the very row
  // that serves as centre, left or right. The 9/7 passes depend on this when they lift a row in
  // place.
  T* target;
  const T *centre, *left, *right;

  template <int kCount>
  void apply(ptrdiff_t x) const {
    // The same x applies to all rows, because the neighbours of a sample lie in other rows and not
    // beside it.
    const auto read = [=](const T* row) { return loadSamples<kCount>(row + x); };
    storeSamples<kCount>(target + x, Scheme::template step<kStep>(read(centre), read(left), read(right)));
  }
};

template <class Scheme, class T = typename Scheme::Sample>
struct RowRelease {
  // Rewritten in place, so this has to follow the last step that reads the row unreleased.
  T* row;

  template <int kCount>
  void apply(ptrdiff_t x) const {
    storeSamples<kCount>(row + x, Scheme::release(loadSamples<kCount>(row + x)));
  }
};

// Both steps of a 5/3 scheme, whose targets overlap no other row. The sources are at four consecutive positions, the
// first of them lifted already, and the targets receive the middle two.
template <class Scheme, class T = typename Scheme::Sample>
struct BothSteps53 {
  // Forward, these are the previous high row and then pSrc0, pSrc1 and pSrc2. Inverse, they are
  // the previous even row, the previous high row, the low row and the high row.
  std::array<const T*, 4> sources;
  // In order of position: targets[0] belongs to sources[1] and targets[1] to sources[2]. That
  // makes them low and high going forward, but odd and even in the inverse.
  std::array<T*, 2> targets;

  template <int kCount>
  void apply(ptrdiff_t x) const {
    const auto read = [&](int row) { return loadSamples<kCount>(sources[row] + x); };
    // The later position is lifted first, because the earlier one needs the result as its right
    // neighbour. With the sources at positions -1, 0, 1 and 2, this makes 1 from the old 0 and 2,
    // and the next line makes 0 from -1 and the new 1.
    const Vec<T> third = Scheme::template step<0>(read(2), read(1), read(3));
    const Vec<T> second = Scheme::template step<1>(read(1), read(0), third);
    // Both stores wait until the last load at this x is done.
    storeSamples<kCount>(targets[1] + x, third);
    storeSamples<kCount>(targets[0] + x, second);
  }
};

// One pass for all the steps. Each reads its rows from memory in its turn, so rows may be the same.
template <class T, class... Steps>
[[gnu::flatten]] void runTogether(ptrdiff_t width, Steps... steps) {
  constexpr int kLanes = Vec<T>::kLanes;
  ptrdiff_t x = 0;
#pragma GCC unroll 2
  // The fold runs the steps in argument order on one block before moving to the next block, so a
  // later step finds what an earlier one has just stored at the same x.
  for (; x + kLanes <= width; x += kLanes) (steps.template apply<kLanes>(x), ...);
  // The remainder goes sample by sample. One more vector overlapping the last would lift some
  // samples twice where a step works in place. With four lanes and a width of 11, vectors start at
  // 0 and 4, and samples 8, 9 and 10 follow singly.
  for (; x < width; ++x) (steps.template apply<1>(x), ...);
}

// Whether any two rows overlap without being the same.
template <class T, class... Others>
bool overlapInPart(ptrdiff_t width, const T* row, const Others*... others) {
  if constexpr (sizeof...(others) > 0) {
    const auto overlaps = [=](const T* other) {
      // Distances are in bytes. For 100 samples of 16 bits, rows 198 bytes apart overlap in part,
      // while rows 200 bytes apart only touch. Identical rows are left out on purpose, as they are
      // lifted correctly in one pass.
      return other != row && size_t(std::abs(intptr_t(other) - intptr_t(row))) < width * sizeof(T);
    };
    // Compares this row with all the later ones and then drops it, so each pair is tested once.
    // Two rows that are only read count as well.
    return (overlaps(others) || ...) || overlapInPart(width, others...);
  }
  return false;
}

// As if each step ran over the whole width, sample by sample, before the next. Only rows that overlap in part can tell.
template <class T, class... Steps>
void runInOrder(ptrdiff_t width, bool separately, Steps... steps) {
  // When rows are identical or apart, sample x of one row is never sample x + 1 of another, so
  // going block by block gives the same result as going step by step.
  if (!separately) return runTogether<T>(width, steps...);
  const auto runAlone = [=](auto step) {
    for (ptrdiff_t x = 0; x < width; ++x) step.template apply<1>(x);
  };
  (runAlone(steps), ...);
}

template <class Scheme, class T = typename Scheme::Sample>
void steps53(ptrdiff_t width, std::array<const T*, 4> sources, std::array<T*, 2> targets) {
  // No overlap test is made here, unlike in the 9/7 passes; the rows have to meet the condition
  // stated at BothSteps53.
  runTogether<T>(width, BothSteps53<Scheme>{sources, targets});
}

// The rows are named for what they hold on return.
template <class Scheme, class T>
void forwardSteps97(ptrdiff_t width, const T* even, const T* odd, const T* nextEven, T* low, T* b, T* high, T* c,
                    T* a) {
  // Three rows also bring in state from the call before: low holds what b received, c what a
  // received, and high what c received. If even is at position 2n, the call finishes low at 2n - 2
  // and high at 2n - 3. The release comes last because step 3 reads high unreleased.
  runInOrder<T>(width, overlapInPart(width, even, odd, nextEven, low, b, high, c, a),
                RowStep<Scheme, 0>{a, odd, even, nextEven}, RowStep<Scheme, 1>{b, even, c, a},
                RowStep<Scheme, 2>{c, c, low, b}, RowStep<Scheme, 3>{low, low, high, c}, RowRelease<Scheme>{high});
}

template <class Scheme, class T>
void inverseSteps97(ptrdiff_t width, const T* low, const T* previousHigh, const T* high, const T* previousEven, T* odd,
                    T* even, T* a, T* b) {
  // On entry even holds the b of the call before, odd its a, and previousEven its finished even
  // row. If low is at position 2n, the call finishes even at 2n - 2 and then odd at 2n - 3, which
  // needs that even row as its right neighbour.
  runInOrder<T>(width, overlapInPart(width, low, previousHigh, high, previousEven, odd, even, a, b),
                RowStep<Scheme, 0>{b, low, previousHigh, high}, RowStep<Scheme, 1>{a, previousHigh, even, b},
                RowStep<Scheme, 2>{even, even, odd, a}, RowStep<Scheme, 3>{odd, odd, previousEven, even});
}

template <class... T>
HoxStatus checkRows(int32_t width, const T*... rows) {
  return firstError(checkPointers(rows...), checkLengths(width));
}

}  // namespace

// For the next pair, the caller passes this pDstHigh as pSrcHighPrev and this pSrc2 as pSrc0.
HoxStatus hoxiWTFwdColLift_B53_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                             int16_t* pDstLow, const int16_t* pSrcHighPrev, int16_t* pDstHigh,
                                             int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pSrcHighPrev, pDstHigh)) return status;
  steps53<Forward53<NarrowSums<int16_t>>>(width, {pSrcHighPrev, pSrc0, pSrc1, pSrc2}, {pDstLow, pDstHigh});
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdColLift_B53_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                             int32_t* pDstLow, const int32_t* pSrcHighPrev, int32_t* pDstHigh,
                                             int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pSrcHighPrev, pDstHigh)) return status;
  steps53<Forward53<NarrowSums<int32_t>>>(width, {pSrcHighPrev, pSrc0, pSrc1, pSrc2}, {pDstLow, pDstHigh});
  return hoxStatusOk;
}

// The odd row written lies one position before the even one, since it needs that even row as its
// right neighbour. For the next pair, pDstEven becomes pSrcEvenPrev and pSrcHigh becomes
// pSrcHighPrev.
HoxStatus hoxiWTInvColLift_B53_JPEG2K_16s_C1(const int16_t* pSrcLow, const int16_t* pSrcHighPrev,
                                             const int16_t* pSrcHigh, const int16_t* pSrcEvenPrev, int16_t* pDstOdd,
                                             int16_t* pDstEven, int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven))
    return status;
  steps53<Inverse53<NarrowSums<int16_t>>>(width, {pSrcEvenPrev, pSrcHighPrev, pSrcLow, pSrcHigh}, {pDstOdd, pDstEven});
  return hoxStatusOk;
}

HoxStatus hoxiWTInvColLift_B53_JPEG2K_32s_C1(const int32_t* pSrcLow, const int32_t* pSrcHighPrev,
                                             const int32_t* pSrcHigh, const int32_t* pSrcEvenPrev, int32_t* pDstOdd,
                                             int32_t* pDstEven, int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven))
    return status;
  steps53<Inverse53<NarrowSums<int32_t>>>(width, {pSrcEvenPrev, pSrcHighPrev, pSrcLow, pSrcHigh}, {pDstOdd, pDstEven});
  return hoxStatusOk;
}

// Between calls the caller rotates the rows: pEvenCur becomes pDstLow, pOddPrev becomes pDstHigh
// and pOddCur becomes pOddPrev.
HoxStatus hoxiWTFwdColLift_D97_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                             int16_t* pDstLow, int16_t* pEvenCur, int16_t* pDstHigh, int16_t* pOddPrev,
                                             int16_t* pOddCur, int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev, pOddCur))
    return status;
  forwardSteps97<Forward97<SaturatingQ15<>, kJoint>>(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev,
                                                     pOddCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdColLift_D97_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                             int32_t* pDstLow, int32_t* pEvenCur, int32_t* pDstHigh, int32_t* pOddPrev,
                                             int32_t* pOddCur, int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev, pOddCur))
    return status;
  forwardSteps97<Forward97<WrappingQ16, kJoint>>(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev,
                                                 pOddCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdColLift_D97_JPEG2K_32f_C1(const float* pSrc0, const float* pSrc1, const float* pSrc2, float* pDstLow,
                                             float* pEvenCur, float* pDstHigh, float* pOddPrev, float* pOddCur,
                                             int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev, pOddCur))
    return status;
  // Separate scaling, as in the forward float column function; the integer forms above scale
  // jointly.
  forwardSteps97<Forward97<SinglePrecision, kSeparate>>(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh,
                                                        pOddPrev, pOddCur);
  return hoxStatusOk;
}

// Between calls pOddCur becomes pDstOdd, pEvenCur becomes pDstEven, and the finished pDstEven
// becomes pSrcEvenPrev.
HoxStatus hoxiWTInvColLift_D97_JPEG2K_16s_C1(const int16_t* pSrcLow, const int16_t* pSrcHighPrev,
                                             const int16_t* pSrcHigh, const int16_t* pSrcEvenPrev, int16_t* pDstOdd,
                                             int16_t* pDstEven, int16_t* pOddCur, int16_t* pEvenCur, int32_t width) {
  if (const HoxStatus status =
          checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven, pOddCur, pEvenCur))
    return status;
  inverseSteps97<Inverse97<SaturatingQ15<>, kJoint>>(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd,
                                                     pDstEven, pOddCur, pEvenCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvColLift_D97_JPEG2K_32s_C1(const int32_t* pSrcLow, const int32_t* pSrcHighPrev,
                                             const int32_t* pSrcHigh, const int32_t* pSrcEvenPrev, int32_t* pDstOdd,
                                             int32_t* pDstEven, int32_t* pOddCur, int32_t* pEvenCur, int32_t width) {
  if (const HoxStatus status =
          checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven, pOddCur, pEvenCur))
    return status;
  inverseSteps97<Inverse97<WrappingQ16, kJoint>>(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd,
                                                 pDstEven, pOddCur, pEvenCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvColLift_D97_JPEG2K_32f_C1(const float* pSrcLow, const float* pSrcHighPrev, const float* pSrcHigh,
                                             const float* pSrcEvenPrev, float* pDstOdd, float* pDstEven, float* pOddCur,
                                             float* pEvenCur, int32_t width) {
  if (const HoxStatus status =
          checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven, pOddCur, pEvenCur))
    return status;
  inverseSteps97<Inverse97<SinglePrecision, kJoint>>(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd,
                                                     pDstEven, pOddCur, pEvenCur);
  return hoxStatusOk;
}

}  // namespace hox
