#!/usr/bin/env bash
# check_install.sh BUILD_DIR: installs that build, then builds and runs a C program against it, both ways.
set -euo pipefail
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$1" --prefix "$scratch/prefix" >/dev/null
libdir=$(dirname "$(find "$scratch/prefix" -name libhoxjz5.so)")
"$here/check_binary.sh" "$libdir/libhoxjz5.so" "$libdir/libhoxcore.so"

read -ra flags < <(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs hoxj)
cc -std=c99 -pedantic-errors -Wall -Wextra -Werror "$here/consumer/consumer.c" "${flags[@]}" -Wl,-rpath,"$libdir" \
  -o "$scratch/by-pkg-config"
"$scratch/by-pkg-config"

cmake -S "$here/consumer" -B "$scratch/by-cmake" -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/by-cmake" >/dev/null
"$scratch/by-cmake/consumer"
