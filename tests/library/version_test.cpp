// The version record, which callers compare.
#include <gtest/gtest.h>

#include "hoxj.h"

namespace hox::test {
namespace {

TEST(Version, KeepsItsNumbersAndTexts) {
  const HoxVersionRecord* record = hoxjGetLibVersion();
  // Both calls must give the same address, not just equal contents.
  EXPECT_EQ(record, hoxjGetLibVersion());
  EXPECT_EQ(std::tuple(record->versionMajor, record->versionMinor, record->buildMajor, record->buildNumber),
            std::tuple(7, 0, 205, 998));
  // The length is given on both sides because the code holds zero bytes, at which a plain C string
  // would end.
  EXPECT_EQ(std::string(record->targetCode, 4), std::string("z5\0\0", 4));
  EXPECT_STREQ(record->fileName, "hoxjz5-7.0.dll");
  EXPECT_STREQ(record->versionText, "7.0 build 205.23");
  EXPECT_STREQ(record->buildDate, "Sep  2 2010");
}

}  // namespace
}  // namespace hox::test
