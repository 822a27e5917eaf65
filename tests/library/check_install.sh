#!/usr/bin/env bash
# check_install.sh BUILD_DIR: installs that build, then builds and runs two C programs against it: the README's snippet
# by pkg-config, and consumer/ by CMake.
set -euo pipefail
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$1" --prefix "$scratch/prefix" >/dev/null
libdir=$(dirname "$(find "$scratch/prefix" -name libhoxjz5.so)")
"$here/check_binary.sh" "$libdir/libhoxjz5.so" "$libdir/libhoxcore.so"

sed -n '/^```c$/,/^```$/{/```/d;p}' "$here/../../README.md" >"$scratch/snippet.c"
read -ra flags < <(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs hoxj)
cc -std=c99 -pedantic-errors -Wall -Wextra -Werror "$scratch/snippet.c" "${flags[@]}" -Wl,-rpath,"$libdir" \
  -o "$scratch/snippet"
[[ $("$scratch/snippet") == "DC = 36" ]] || { echo "The README's snippet does not work." >&2; exit 1; }

cmake -S "$here/consumer" -B "$scratch/by-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/by-cmake" >/dev/null
"$scratch/by-cmake/consumer"
