// The division of a constant by a vector, for every divisor.
#include "core/qsdiv.h"

#include <numeric>

#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"

namespace hox::test {
namespace {

using Words = std::vector<uint16_t>;

// Compares twice the remainder with the divisor, which keeps the rounding exact in integers. A tie
// goes up only from an odd quotient: 15 / 2 is 7 with remainder 1, a tie, and gives 8, while 1 / 2
// ties at 0 and stays 0.
uint16_t plainQuotient(int value, int divisor) {
  const int quotient = value / divisor, twiceRemainder = 2 * (value % divisor);
  return uint16_t(quotient + (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 == 1)));
}

TEST(ReverseDivision, RoundsEveryQuotientToNearestEven) {
  Words divisors(65535);
  std::iota(divisors.begin(), divisors.end(), 1);
  for (const uint16_t value : {1, 15, 32767, 32768, 65535}) {
    GuardedArray<uint16_t> vector(divisors, {.slack = value % 4});
    ASSERT_EQ(hoxsDivCRev_16u_I(value, vector.data(), vector.size()), hoxStatusOk);
    const Words quotients = vector.values();
    // The divisors count up from 1, so the quotient for divisor d lies at index d - 1.
    for (const int divisor : divisors) ASSERT_EQ(quotients[divisor - 1], plainQuotient(value, divisor)) << divisor;
  }
}

// A zero divisor gives 65535, or 0 if the value is 0 as well. The other elements must still be
// divided: 32768 / 3 is 10922.67, which rounds to 10923.
TEST(ReverseDivision, WarnsOfAZeroDivisorAndCarriesOn) {
  for (const uint16_t value : {0, 32768}) {
    for (int zeroAt = 0; zeroAt < 11; ++zeroAt) {
      Words vector(11, 3), expected(11, value ? 10923 : 0);
      vector[zeroAt] = 0;
      expected[zeroAt] = value ? 65535 : 0;
      EXPECT_EQ(hoxsDivCRev_16u_I(value, vector.data(), 11), hoxStatusDivideByZero);
      EXPECT_EQ(vector, expected);
    }
  }
}

TEST(ReverseDivision, ChecksItsArguments) {
  ArgumentChecks(hoxsDivCRev_16u, kReadOnly, 1, kReadOnly, 8).refusesNull<0, 2>().refuses<3>(hoxStatusBadSize, {0, -1});
}

}  // namespace
}  // namespace hox::test
