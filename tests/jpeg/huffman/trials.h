// One coder against its plain version, call after call and on past any error, with tables, data and room that range
// from sound to hostile. Tests draw the choices at random, and fuzzers from their input.
#pragma once

#include <functional>

namespace hox::test::jpeg_huffman {

enum class Coder { kBaseline, kDirect, kDcFirst, kDcRefine, kAcFirst, kAcRefine, kOne, kRow };
inline constexpr int kCoderCount = 8;

// Returns a number in a range, both ends included.
using Choose = std::function<int(int lowest, int highest)>;

// Each returns the first promise that was broken, or null. The encoders' trial covers their statistics too.
const char* tryDecoder(Coder coder, const Choose& choose);
const char* tryEncoder(Coder coder, const Choose& choose);

}  // namespace hox::test::jpeg_huffman
