// Sizing, building and releasing tables and states.
#include "jpeg/huffman/objects.h"

#include <numeric>

#include "core/checks.h"
#include "core/memory.h"

namespace hox {

using namespace huffman;

namespace {

// The initial 0 makes this a sum of ints, so sixteen counts of 255 give 4080 and do not wrap. The
// limit also bounds how many values are read from the list.
bool hasTooManyCodes(const uint8_t* counts) {
  return std::accumulate(counts, counts + kMaxCodeLength, 0) > kSymbolCount;
}

// Calls visit(index, code, length) for the canonical codes in order. Nothing makes a code fit its length.
template <class Visit>
void forEachCode(const uint8_t* counts, Visit visit) {
  // Codes count up within a length, and moving to the next length appends a 0. Counts of 0, 2, 1
  // give 00 and 01; then 2 doubles to 4, which is 100. The index runs on through all lengths and
  // so follows the order of the value list.
  uint32_t index = 0, code = 0;
  for (uint32_t length = 1; length <= kMaxCodeLength; ++length, code *= 2) {
    for (int i = 0; i < counts[length - 1]; ++i) visit(index++, code++, length);
  }
}

// Fills spans and symbols for codes short enough to be found by lookahead, and maxcode, offsets
// and values for a search by length. The table is cleared first, so a refused list does not leave
// the previous one in place.
HoxStatus buildSpec(const uint8_t* counts, const uint8_t* values, HoxDecodeHuffmanSpec& spec) {
  spec = {};
  if (hasTooManyCodes(counts)) return hoxStatusBadHuffmanTable;
  // Marks a length that has no codes, as no code is below 0.
  for (int length = 1; length <= kMaxCodeLength; ++length) spec.maxcode[length] = -1;
  bool shortCodesFit = true;
  // Codes of one length arrive in rising order, so the last assignment leaves maxcode describing
  // the highest.
  forEachCode(counts, [&](uint32_t index, uint32_t code, uint32_t length) {
    const uint8_t symbol = spec.values[index] = values[index];
    // JPEG forbids the code of sixteen 1-bits. A list that reaches it loses all its codes of that length.
    spec.maxcode[length] = code < 0xFFFF ? int32_t(code) : -1;
    // Index and code rise together, so the difference is the same for a whole length. Modulo 256
    // is enough, as an index stays below that: code 4 at index 2 gives 254, and 4 + 254 is 2
    // again.
    spec.offsets[length] = uint8_t(index - code);
    // A code too large for its length refuses the list only up to length 8. A longer one just
    // stays out of the lookahead tables, where it would land past the end.
    const bool fits = code >> length == 0;
    shortCodesFit &= fits || length > 8;
    if (!fits || length > spec.kLookaheadBits) return;
    // A code fills every entry that begins with it. If it is three bits shorter than the
    // lookahead, code 5 takes the 8 entries from 40 to 47.
    const uint32_t entries = 1u << (spec.kLookaheadBits - length);
    // The span covers the code and its extra bits, so one comparison tells the reader whether it
    // holds the whole token. It is at least 1, which leaves 0 to mean that no short code matches.
    std::fill_n(spec.spans + code * entries, entries, length + categoryOf(symbol));
    std::fill_n(spec.symbols + code * entries, entries, symbol);
  });
  return require(shortCodesFit, hoxStatusBadHuffmanTable);
}

HoxStatus buildSpec(const uint8_t* counts, const uint8_t* values, HoxEncodeHuffmanSpec& spec) {
  spec = {};
  if (hasTooManyCodes(counts)) return hoxStatusBadHuffmanTable;
  bool belowAllOnes = true;
  // Checked in a pass of its own, so that a refused list leaves an empty table and not a
  // half-filled one. The comparison excludes codes of 1-bits only, such as 111, as well as those
  // that do not fit.
  forEachCode(counts, [&](uint32_t, uint32_t code, uint32_t length) { belowAllOnes &= code < kLowBits[length]; });
  if (!belowAllOnes) return hoxStatusBadHuffmanTable;
  forEachCode(counts, [&](uint32_t index, uint32_t code, uint32_t length) {
    const uint32_t category = categoryOf(values[index]);
    // The low 8 bits count code and extra bits together; above them is the code, moved up to make
    // room for the extra bits, by kRoom at most. A symbol listed twice keeps its later code, and
    // one not listed keeps 0.
    spec.entries[values[index]] = code << std::min(category, spec.kRoom) << 8 | (length + category);
  });
  return hoxStatusOk;
}

template <class Object>
void reportSize(int32_t* pSize) {
  store<int32_t>(pSize, sizeof(Object));
}

// The caller's pointer is written only if the allocation succeeds. The object still has to be
// filled.
template <class Object>
Object* allocate(Object** ppObject) {
  const auto object = static_cast<Object*>(ownMalloc(sizeof(Object)));
  if (object) store(ppObject, object);
  return object;
}

// The pointer is handed over before the lists are judged, so after hoxStatusBadHuffmanTable the
// caller still has an object to free. Lack of memory is reported as hoxStatusNullPointer.
template <class Spec>
HoxStatus allocateSpec(const uint8_t* counts, const uint8_t* values, Spec** ppSpec) {
  Spec* const spec = allocate(ppSpec);
  return spec ? buildSpec(counts, values, *spec) : hoxStatusNullPointer;
}

template <class State>
void empty(State* state) {
  *state = {};
}

template <class State>
HoxStatus allocateState(State** ppState) {
  State* const state = allocate(ppState);
  if (!state) return hoxStatusNullPointer;
  empty(state);
  return hoxStatusOk;
}

}  // namespace

HoxStatus hoxiDecodeHuffmanSpecGetBufSize_JPEG_8u(int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pSize)) return status;
  reportSize<HoxDecodeHuffmanSpec>(pSize);
  return hoxStatusOk;
}

// Builds in the caller's memory, which must have the size reported above. A table can be built
// anew in the same place.
HoxStatus hoxiDecodeHuffmanSpecInit_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                            HoxDecodeHuffmanSpec* pSpec) {
  if (const HoxStatus status = checkPointers(pListBits, pListVals, pSpec)) return status;
  return buildSpec(pListBits, pListVals, *pSpec);
}

HoxStatus hoxiDecodeHuffmanSpecInitAlloc_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                 HoxDecodeHuffmanSpec** ppSpec) {
  if (const HoxStatus status = checkPointers(pListBits, pListVals, ppSpec)) return status;
  return allocateSpec(pListBits, pListVals, ppSpec);
}

HoxStatus hoxiDecodeHuffmanSpecFree_JPEG_8u(HoxDecodeHuffmanSpec* pSpec) {
  if (const HoxStatus status = checkPointers(pSpec)) return status;
  ownFree(pSpec);
  return hoxStatusOk;
}

HoxStatus hoxiDecodeHuffmanStateGetBufSize_JPEG_8u(int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pSize)) return status;
  reportSize<HoxDecodeHuffmanState>(pSize);
  return hoxStatusOk;
}

// The state carries unread bits from one call to the next, so it is to be emptied before a new
// stream, not between the rows of one.
HoxStatus hoxiDecodeHuffmanStateInit_JPEG_8u(HoxDecodeHuffmanState* pState) {
  if (const HoxStatus status = checkPointers(pState)) return status;
  empty(pState);
  return hoxStatusOk;
}

HoxStatus hoxiDecodeHuffmanStateInitAlloc_JPEG_8u(HoxDecodeHuffmanState** ppState) {
  if (const HoxStatus status = checkPointers(ppState)) return status;
  return allocateState(ppState);
}

HoxStatus hoxiDecodeHuffmanStateFree_JPEG_8u(HoxDecodeHuffmanState* pState) {
  if (const HoxStatus status = checkPointers(pState)) return status;
  ownFree(pState);
  return hoxStatusOk;
}

HoxStatus hoxiEncodeHuffmanSpecGetBufSize_JPEG_8u(int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pSize)) return status;
  reportSize<HoxEncodeHuffmanSpec>(pSize);
  return hoxStatusOk;
}

// Refuses some lists that the decoder accepts, such as two codes of length 1, the second of which
// is a lone 1-bit.
HoxStatus hoxiEncodeHuffmanSpecInit_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                            HoxEncodeHuffmanSpec* pSpec) {
  if (const HoxStatus status = checkPointers(pListBits, pListVals, pSpec)) return status;
  return buildSpec(pListBits, pListVals, *pSpec);
}

HoxStatus hoxiEncodeHuffmanSpecInitAlloc_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                 HoxEncodeHuffmanSpec** ppSpec) {
  if (const HoxStatus status = checkPointers(pListBits, pListVals, ppSpec)) return status;
  return allocateSpec(pListBits, pListVals, ppSpec);
}

HoxStatus hoxiEncodeHuffmanSpecFree_JPEG_8u(HoxEncodeHuffmanSpec* pSpec) {
  if (const HoxStatus status = checkPointers(pSpec)) return status;
  ownFree(pSpec);
  return hoxStatusOk;
}

HoxStatus hoxiEncodeHuffmanStateGetBufSize_JPEG_8u(int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pSize)) return status;
  reportSize<HoxEncodeHuffmanState>(pSize);
  return hoxStatusOk;
}

// Needed before the first call that encodes; a flush resets the state as well.
HoxStatus hoxiEncodeHuffmanStateInit_JPEG_8u(HoxEncodeHuffmanState* pState) {
  if (const HoxStatus status = checkPointers(pState)) return status;
  empty(pState);
  return hoxStatusOk;
}

HoxStatus hoxiEncodeHuffmanStateInitAlloc_JPEG_8u(HoxEncodeHuffmanState** ppState) {
  if (const HoxStatus status = checkPointers(ppState)) return status;
  return allocateState(ppState);
}

// Bits still held in the state are lost with it, so a flush has to come first.
HoxStatus hoxiEncodeHuffmanStateFree_JPEG_8u(HoxEncodeHuffmanState* pState) {
  if (const HoxStatus status = checkPointers(pState)) return status;
  ownFree(pState);
  return hoxStatusOk;
}

}  // namespace hox
