// The shapes of the wavelet functions, so that tests and benchmarks can take any of them.
#pragma once

#include "hoxj.h"

namespace hox::test::jpeg2000_wavelet {

// Source, low band and high band, each followed by its step, then the size, which counts pairs of
// samples along a line, and the phase, where any value but 0 makes the first sample high.
template <class T>
using ForwardLines = HoxStatus (*)(const T*, int32_t, T*, int32_t, T*, int32_t, HoxRoiSize, int32_t);
// The bands come first here, and the size stands before the destination.
template <class T>
using InverseLines = HoxStatus (*)(const T*, int32_t, const T*, int32_t, HoxRoiSize, T*, int32_t, int32_t);

template <class T>
using ForwardStep53 = HoxStatus (*)(const T*, const T*, const T*, T*, const T*, T*, int32_t);
template <class T>
using InverseStep53 = HoxStatus (*)(const T*, const T*, const T*, const T*, T*, T*, int32_t);
template <class T>
using ForwardStep97 = HoxStatus (*)(const T*, const T*, const T*, T*, T*, T*, T*, T*, int32_t);
template <class T>
using InverseStep97 = HoxStatus (*)(const T*, const T*, const T*, const T*, T*, T*, T*, T*, int32_t);

using BufferSizeQuery = HoxStatus (*)(const HoxTileRect*, int32_t*);
template <class T>
using InPlaceTile = HoxStatus (*)(T*, int32_t, const HoxTileRect*, uint8_t*);
// The four band pointers and their steps are in the order LL, LH, HL, HH.
template <class T>
using TileToBands = HoxStatus (*)(const T*, int32_t, const HoxTileRect*, T* const*, const int32_t*, uint8_t*);
template <class T>
using BandsToTile = HoxStatus (*)(const T* const*, const int32_t*, T*, int32_t, const HoxTileRect*, uint8_t*);

}  // namespace hox::test::jpeg2000_wavelet
