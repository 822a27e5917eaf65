// Asking the processor about itself.
#pragma once

#include <array>
#include <cstdint>

namespace hox {

// EAX, EBX, ECX and EDX after CPUID.
using CpuidRegisters = std::array<uint32_t, 4>;

// Alone in its source file, so that a test can link another processor in its place.
CpuidRegisters identifyProcessor(uint32_t leaf);

}  // namespace hox
