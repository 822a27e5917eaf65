#!/usr/bin/env bash
# check_binary.sh LIBHOXJZ5 LIBHOXCORE: what the built libraries export, need and hold.
set -euo pipefail
export LC_ALL=C
root=$(dirname "$0")/../..
library=$1

fail() { echo "$*" >&2; exit 1; }

declared=$(cat "$root"/include/hoxj/*.h | grep -oP '^(HoxStatus|const HoxVersionRecord\*) \K\w+(?=\()' | sort)
exported=$(nm --dynamic --defined-only --format=just-symbols "$library" | sort)
diff <(echo "$declared") <(echo "$exported") || fail "The header (<) and the exports (>) differ."

nm --dynamic --defined-only --numeric-sort --format=just-symbols "$library" | grep ^hoxi | sort --check ||
  fail "The stubs are not in ordinal order."

[[ $(objdump -p "$library") =~ SONAME\ +libhoxjz5\.so\.7$'\n' ]] || fail "The soname is wrong."

for binary in "$@"; do
  if objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }' | grep -vE '^lib(hoxcore|g?omp|c|m|pthread)\.so'; then
    fail "$binary needs more than it may."
  fi

  # An assembler that knows nothing beyond SSSE3 must accept every instruction. Branches and padding are left out.
  objdump --disassemble --no-show-raw-insn --no-addresses "$binary" | sed -n 's/ *#.*//; s/^\t//p' |
    grep -vE '<|nop|endbr64|notrack|^\.\.\.' | sort --unique | as --64 -march=generic64+ssse3 -o /dev/null ||
    fail "$binary holds an instruction beyond SSSE3."
done
