// The version record.
#include "hoxj.h"

// Callers compare these texts, so they belong to the release and do not follow the file name or the day of the build.
[[gnu::visibility("default")]] const HoxVersionRecord* hoxjGetLibVersion() {
  static constexpr HoxVersionRecord kRecord = {
      .versionMajor = 7,
      .versionMinor = 0,
      .buildMajor = 205,
      .buildNumber = 998,
      .targetCode = "z5",
      .fileName = "hoxjz5-7.0.dll",
      .versionText = "7.0 build 205.23",
      .buildDate = "Sep  2 2010",
  };
  return &kRecord;
}
