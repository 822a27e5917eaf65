// The argument checks of the coders and the statistics, and their order.
#include "tests/support/argument_checks.h"

namespace hox::test::jpeg_huffman {
namespace {

// Fills the pointer arguments that a case is not about; it converts to each of the pointer types
// used here.
constexpr auto kAny = kReadOnly;
constexpr HoxStatus kBadSize = hoxStatusBadSize, kBadArgument = hoxStatusBadArgument;
// These are variables and not constants because the functions take the position and the bit count
// by pointer.
int32_t negative = -1, tooManyBits = 33;

// Ss, Se and Al, starting at this argument. The valid band is 2..9.
template <size_t kSs, class Checks>
Checks& refusesBadBand(Checks& checks) {
  // The calls must pass 2, 9 and a valid Al. Then 0 is refused as the start of an AC band and 10
  // as a start past its end; 1 is an end before the start, and 64 lies past the last coefficient,
  // 63. The three arguments start at a different index in the decoders, the encoders and the
  // statistics, hence the template parameter.
  return checks.template refuses<kSs>(kBadArgument, {0, 10})
      .template refuses<kSs + 1>(kBadArgument, {1, 64})
      .template refuses<kSs + 2>(kBadArgument, {-1, 14});
}

// Each chain names the checks in the order in which they are made, which is not always that of the
// arguments. The value of the position mostly comes last, after the pointers and the other ranges.
TEST(Decoders, CheckTheirArguments) {
  // A length of 0 is valid here and -1 is a bad argument, while the decoders below that take a
  // length refuse 0 as a bad size.
  ArgumentChecks(hoxiDecodeHuffman8x8_JPEG_1u16s_C1, kAny, 0, kAny, kAny, kAny, kAny, kAny, kAny, kAny)
      .refusesNull<0>()
      .refuses<1>(kBadArgument, {-1})
      .refusesNull<2, 3, 4, 5, 6, 7, 8>()
      .refuses<2>(kBadArgument, {&negative});
  // There is no length to check. The value of the position is looked at before the later pointers,
  // and the bit count must lie in 0..32, as the bits are kept in a 32-bit word.
  ArgumentChecks(hoxiDecodeHuffman8x8_Direct_JPEG_1u16s_C1, kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny)
      .refusesNull<0, 1>()
      .refuses<1>(kBadArgument, {&negative})
      .refusesNull<2, 3, 4, 5, 6>()
      .refuses<6>(kBadArgument, {&negative, &tooManyBits})
      .refusesNull<7, 8>();
  // 13 is the highest Al that is accepted, so 14 and -1 are the nearest bad values on either side.
  ArgumentChecks(hoxiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1, kAny, 1, kAny, kAny, kAny, kAny, 13, kAny, kAny)
      .refusesNull<0>()
      .refuses<1>(kBadSize, {0})
      .refusesNull<2, 3, 4, 5>()
      .refuses<6>(kBadArgument, {-1, 14})
      .refusesNull<7, 8>()
      .refuses<2>(kBadArgument, {&negative});
  ArgumentChecks(hoxiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1, kAny, 1, kAny, kAny, kAny, 13, kAny)
      .refusesNull<0>()
      .refuses<1>(kBadSize, {0})
      .refusesNull<2, 3, 4>()
      .refuses<5>(kBadArgument, {-1, 14})
      .refusesNull<6>()
      .refuses<2>(kBadArgument, {&negative});
  for (const auto decode : {hoxiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1, hoxiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1}) {
    // refusesBadBand takes the checks by reference and hands them back, so that the chain can go
    // on after the band. The temporary object lives until the end of the statement, so the chain
    // has to stay one expression.
    refusesBadBand<5>(ArgumentChecks(decode, kAny, 1, kAny, kAny, kAny, 2, 9, 13, kAny, kAny)
                          .refusesNull<0>()
                          .refuses<1>(kBadSize, {0})
                          .refusesNull<2, 3, 4>())
        .refusesNull<8, 9>()
        .refuses<2>(kBadArgument, {&negative});
  }
  ArgumentChecks(hoxiDecodeHuffmanOne_JPEG_1u16s_C1, kAny, 1, kAny, kAny, kAny, kAny, kAny)
      .refusesNull<0>()
      .refuses<1>(kBadSize, {0})
      .refusesNull<2, 3, 4, 5, 6>()
      .refuses<2>(kBadArgument, {&negative});
  // Only the second entry is null, so a check of the first one alone would not pass. The lists
  // themselves are checked before their entries.
  int16_t *const rows[] = {kAny, kAny}, *const missingRow[] = {kAny, nullptr};
  const HoxDecodeHuffmanSpec *const specs[] = {kAny, kAny}, *const missingSpec[] = {kAny, nullptr};
  ArgumentChecks(hoxiDecodeHuffmanRow_JPEG_1u16s_C1P4, kAny, 1, kAny, rows, 1, 2, kAny, specs, kAny)
      .refusesNull<0>()
      .refuses<1>(kBadSize, {0})
      .refusesNull<2, 3>()
      .refuses<4, 5>(kBadSize, {0})
      .refusesNull<6, 7, 8>()
      .refuses<3>(hoxStatusNullPointer, {missingRow})
      .refuses<7>(hoxStatusNullPointer, {missingSpec})
      .refuses<2>(kBadArgument, {&negative});
}

TEST(Encoders, CheckTheirArguments) {
  // The encoders look at the target and its length first, then at the position and the state, and
  // only then at the source.
  ArgumentChecks(hoxiEncodeHuffman8x8_JPEG_16s1u_C1, kAny, kAny, 1, kAny, kAny, kAny, kAny, kAny, 0)
      .refusesNull<1>()
      .refuses<2>(kBadSize, {0})
      .refusesNull<3, 7, 0, 4, 5, 6>()
      .refuses<3>(kBadArgument, {&negative});
  ArgumentChecks(hoxiEncodeHuffman8x8_Direct_JPEG_16s1u_C1, kAny, kAny, kAny, kAny, kAny, kAny)
      .refusesNull<0, 1, 2, 3, 4, 5>()
      .refuses<2>(kBadArgument, {&negative});
  ArgumentChecks(hoxiEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1, kAny, kAny, 1, kAny, kAny, 13, kAny, kAny, 0)
      .refusesNull<1>()
      .refuses<2>(kBadSize, {0})
      .refusesNull<3, 7, 0, 4>()
      .refuses<5>(kBadArgument, {-1, 14})
      .refusesNull<6>()
      .refuses<3>(kBadArgument, {&negative});
  ArgumentChecks(hoxiEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1, kAny, kAny, 1, kAny, 13, kAny, 0)
      .refusesNull<1>()
      .refuses<2>(kBadSize, {0})
      .refusesNull<3, 5, 0>()
      .refuses<4>(kBadArgument, {-1, 14})
      .refuses<3>(kBadArgument, {&negative});
  for (const auto encode : {hoxiEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1, hoxiEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1}) {
    refusesBadBand<4>(ArgumentChecks(encode, kAny, kAny, 1, kAny, 2, 9, 13, kAny, kAny, 0)
                          .refusesNull<1>()
                          .refuses<2>(kBadSize, {0})
                          .refusesNull<3, 7, 8, 0>())
        .refuses<3>(kBadArgument, {&negative});
    // A flush needs no block: the null source, the band of 0..0 and the Al of 14, all refused
    // above, are accepted here. The target, the position, the table and the state are still
    // required.
    ArgumentChecks(encode, nullptr, kAny, 1, kAny, 0, 0, 14, kAny, kAny, 1)
        .refusesNull<1, 3, 7, 8>()
        .refuses<3>(kBadArgument, {&negative});
  }
  // These checks are the same with and without the flush. The source and the fifth argument are
  // left to the next case, which has no flush.
  for (const int flush : {0, 1}) {
    ArgumentChecks(hoxiEncodeHuffmanOne_JPEG_16s1u_C1, kAny, kAny, 1, kAny, kAny, kAny, flush)
        .refusesNull<1>()
        .refuses<2>(kBadSize, {0})
        .refusesNull<3, 5>()
        .refuses<3>(kBadArgument, {&negative});
  }
  // The position is already bad, and yet a null source or fifth argument is what gets reported, so
  // both are checked before the value of the position.
  ArgumentChecks(hoxiEncodeHuffmanOne_JPEG_16s1u_C1, kAny, kAny, 1, &negative, kAny, kAny, 0).refusesNull<0, 4>();
  const int16_t *const rows[] = {kAny, kAny}, *const missingRow[] = {kAny, nullptr};
  const HoxEncodeHuffmanSpec *const specs[] = {kAny, kAny}, *const missingSpec[] = {kAny, nullptr};
  ArgumentChecks(hoxiEncodeHuffmanRow_JPEG_16s1u_P4C1, rows, 1, 2, kAny, 1, kAny, specs, kAny, 0)
      .refusesNull<3>()
      .refuses<4>(kBadSize, {0})
      .refusesNull<5, 7, 0>()
      .refuses<1, 2>(kBadSize, {0})
      .refusesNull<6>()
      .refuses<6>(hoxStatusNullPointer, {missingSpec})
      .refuses<5>(kBadArgument, {&negative});
  // The position is negative here too. The missing row must be reported first, so the entries of
  // the list are read before the position's value.
  ArgumentChecks(hoxiEncodeHuffmanRow_JPEG_16s1u_P4C1, rows, 1, 2, kAny, 1, &negative, specs, kAny, 0)
      .refuses<0>(hoxStatusNullPointer, {missingRow});
}

TEST(Statistics, CheckTheirArguments) {
  // The statistics have no position and no target length, so what remains is null pointers and,
  // for the progressive ones, the band and Al.
  ArgumentChecks(hoxiGetHuffmanStatistics8x8_JPEG_16s_C1, kAny, kAny, kAny, kAny).refusesNull<0, 1, 2, 3>();
  ArgumentChecks(hoxiGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1, kAny, kAny, kAny, 13)
      .refusesNull<0, 1, 2>()
      .refuses<3>(kBadArgument, {-1, 14});
  for (const auto count :
       {hoxiGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1, hoxiGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1}) {
    // The band starts at argument 2. The null checks come before it, with the source as the last
    // of them.
    refusesBadBand<2>(ArgumentChecks(count, kAny, kAny, 2, 9, 13, kAny, 0).refusesNull<1, 5, 0>());
  }
  ArgumentChecks(hoxiGetHuffmanStatisticsOne_JPEG_16s_C1, kAny, kAny).refusesNull<0, 1>();
  ArgumentChecks(hoxiEncodeHuffmanRawTableInit_JPEG_8u, kAny, kAny, kAny).refusesNull<0, 1, 2>();
}

}  // namespace
}  // namespace hox::test::jpeg_huffman
