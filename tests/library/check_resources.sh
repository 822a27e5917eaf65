#!/usr/bin/env bash
# check_resources.sh LIBHOXJZ5: which functions can ask for threads or memory, on any path, and that none has a global.
set -euo pipefail
export LC_ALL=C
library=$1

fail() { echo "$*" >&2; exit 1; }

# The exports whose bodies refer to a symbol, directly or through other functions.
exports_reaching() {
  objdump --disassemble --no-show-raw-insn "$library" | awk -v goal="$1" '
    match($0, /<[^>+@]+/) {
      symbol = substr($0, RSTART + 1, RLENGTH - 1)
      if (/>:$/) current = symbol; else referrers[symbol] = referrers[symbol] " " current
    }
    function visit(symbol,    list, i) {
      if (seen[symbol]++) return
      print symbol
      for (i = split(referrers[symbol], list); i > 0; --i) visit(list[i])
    }
    END { visit(goal) }' | c++filt | grep -oP '^hox::\Khoxi\w+' | sort --unique
}

diff <(exports_reaching ownGetNumThreads) - <<'NAMES' || fail "The functions that ask for threads (<) are not these (>)."
hoxiAdd128_JPEG_16s8u_C1R
hoxiBGRToYCbCr_JPEG_8u_C3P3R
hoxiBGRToY_JPEG_8u_C3C1R
hoxiCMYKToYCCK_JPEG_8u_C4P4R
hoxiCMYKToYCCK_JPEG_8u_P4R
hoxiRGBToYCbCr_JPEG_8u_C3P3R
hoxiRGBToYCbCr_JPEG_8u_P3R
hoxiRGBToY_JPEG_8u_C3C1R
hoxiRGBToY_JPEG_8u_P3C1R
hoxiSampleDownH2V1_JPEG_8u_C1R
hoxiSampleDownH2V2_JPEG_8u_C1R
hoxiSampleUpH2V2_JPEG_8u_C1R
hoxiSub128_JPEG_8u16s_C1R
hoxiYCCKToCMYK_JPEG_8u_P4C4R
hoxiYCCKToCMYK_JPEG_8u_P4R
hoxiYCbCr422ToRGB_JPEG_8u_C2C3R
hoxiYCbCrToBGR_JPEG_8u_P3C3R
hoxiYCbCrToRGB_JPEG_8u_P3C3R
hoxiYCbCrToRGB_JPEG_8u_P3R
NAMES

diff <(exports_reaching hoxMalloc) <(nm --dynamic --format=just-symbols "$library" | grep InitAlloc | sort) ||
  fail "The functions that allocate (<) are not the InitAlloc functions (>)."

if nm --dynamic --undefined-only --format=just-symbols "$library" | grep -E 'alloc|memalign|mmap' | grep -vx hoxMalloc; then
  fail "The library allocates behind hoxcore's back."
fi

if objdump --syms --demangle "$library" | grep -E '\s\.t?(data|bss)\s.*hox::'; then
  fail "The library has writable globals."
fi
