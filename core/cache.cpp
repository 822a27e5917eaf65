#include "core/cache.h"

namespace hox {
namespace {

struct CacheDescriptor {
  uint8_t descriptor;
  uint8_t sizeCode;

  size_t size() const { return size_t(sizeCode >> 4) << ((sizeCode & 15) + 18); }
};

// Largest first.
// clang-format off
constexpr CacheDescriptor ownCacheSizeTable[] = {
    {0xEC, 0xC3},                                                                        // 24 MiB
    {0xEB, 0x93},                                                                        // 18 MiB
    {0x4D, 0x16},                                                                        // 16 MiB
    {0xEA, 0x34}, {0x4C, 0x34},                                                          // 12 MiB
    {0xE4, 0x15}, {0xDE, 0x15}, {0x4B, 0x15}, {0x47, 0x15},                              // 8 MiB
    {0x4E, 0x33}, {0x4A, 0x33},                                                          // 6 MiB
    {0xE3, 0x14}, {0xDD, 0x14}, {0xD8, 0x14}, {0x49, 0x14}, {0x29, 0x14}, {0x46, 0x14},  // 4 MiB
    {0x48, 0x32},                                                                        // 3 MiB
    {0xE2, 0x13}, {0xDC, 0x13}, {0xD7, 0x13}, {0xD2, 0x13},                              // 2 MiB
    {0x25, 0x13}, {0x7D, 0x13}, {0x85, 0x13}, {0x45, 0x13},
    {0xD6, 0x12}, {0xD1, 0x12}, {0x23, 0x12}, {0x87, 0x12},                              // 1 MiB
    {0x7C, 0x12}, {0x78, 0x12}, {0x84, 0x12}, {0x44, 0x12},
    {0xD0, 0x11}, {0x22, 0x11}, {0x7B, 0x11}, {0x80, 0x11}, {0x86, 0x11},                // 512 KiB
    {0x3E, 0x11}, {0x7F, 0x11}, {0x83, 0x11}, {0x43, 0x11},
};
// clang-format on

// Leaf 2 has this meaning only on processors that give this identification.
bool usesDescriptors(const CpuidRegisters& vendorLeaf) {
  return vendorLeaf[1] == 0x756E6547 && vendorLeaf[2] == 0x6C65746E && vendorLeaf[3] == 0x49656E69;
}

// A register with bit 31 set holds no descriptors.
bool holdsDescriptor(uint32_t bytes, uint8_t descriptor) {
  if (bytes >> 31) return false;
  for (; bytes != 0; bytes >>= 8) {
    if (uint8_t(bytes) == descriptor) return true;
  }
  return false;
}

}  // namespace

size_t decodeLargestCache(const CpuidRegisters& vendorLeaf, const CpuidRegisters& descriptorLeaf) {
  // The lowest byte counts the executions that a full answer takes. A count of 1 matches no descriptor.
  if (!usesDescriptors(vendorLeaf) || uint8_t(descriptorLeaf[0]) != 1) return kUnknownCacheSize;
  for (const CacheDescriptor& cache : ownCacheSizeTable) {
    for (const uint32_t bytes : descriptorLeaf) {
      if (holdsDescriptor(bytes, cache.descriptor)) return cache.size();
    }
  }
  return kUnknownCacheSize;
}

size_t probeLargestCache() {
  const CpuidRegisters vendorLeaf = identifyProcessor(0);
  return usesDescriptors(vendorLeaf) ? decodeLargestCache(vendorLeaf, identifyProcessor(2)) : kUnknownCacheSize;
}

}  // namespace hox
