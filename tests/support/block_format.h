// The texture formats, as both our tests and their peers name them.
#pragma once

namespace hox::test {

enum class BlockFormat { kDxt1, kDxt3, kDxt5, kBc4, kBc5, kBc6Signed, kBc6Unsigned, kBc7 };

}  // namespace hox::test
