#include "core/processor.h"

#include <cpuid.h>

namespace hox {

CpuidRegisters identifyProcessor(uint32_t leaf) {
  uint32_t eax, ebx, ecx, edx;
  __cpuid(leaf, eax, ebx, ecx, edx);
  return {eax, ebx, ecx, edx};
}

}  // namespace hox
