// The export layer. Each public name is a stub that jumps, through its own slot of a read-only table, to the body
// of the same name in namespace hox. Bodies, slots and stubs all come from the one list in exports.inc.
#include "hoxj.h"

namespace hox {

// A body whose signature differs from the public header's is a different symbol, and the link fails.
#define HOX_EXPORT(name) decltype(::name) name;
#include "core/exports.inc"
#undef HOX_EXPORT

struct EntryTable {
#define HOX_EXPORT(name) decltype(&::name) name;
#include "core/exports.inc"
#undef HOX_EXPORT
};

extern "C" [[gnu::used]] constinit const EntryTable ownEntryTable = {
#define HOX_EXPORT(name) name,
#include "core/exports.inc"
#undef HOX_EXPORT
};

}  // namespace hox

// The stubs, 16 bytes each and back to back. They touch no register, so the body sees the caller's own call.
asm(R"(
  .pushsection .text.stubs, "ax", @progbits
  .set .Lslot, 0
  .macro stub name
    .balign 16
    .globl \name
    .type \name, @function
    \name:
      jmp *ownEntryTable + 8 * .Lslot(%rip)
    .size \name, . - \name
    .set .Lslot, .Lslot + 1
  .endm
)"
#define HOX_EXPORT(name) "stub " #name "\n"
#include "core/exports.inc"
#undef HOX_EXPORT
    ".popsection");
