// Builds tables from any lists and decodes any bytes with them, carrying on after errors, against the plain decoders.
#include "fuzz/support/fuzzing.h"
#include "tests/jpeg/huffman/trials.h"

namespace hox::test::jpeg_huffman {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Choose choose = [&](int lowest, int highest) { return input.ConsumeIntegralInRange(lowest, highest); };
  const char* const broken = tryDecoder(Coder(choose(0, kCoderCount - 1)), choose);
  promise(!broken, broken);
  return 0;
}

}  // namespace hox::test::jpeg_huffman
