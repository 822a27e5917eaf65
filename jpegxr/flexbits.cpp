// Flexbits: for each coefficient a field of modelBits bits, and a sign bit if nothing else has carried the sign.
#include "jpegxr/bit_stream.h"
#include "jpegxr/split.h"

namespace hox {

using namespace jpegxr;

namespace {

// The coefficient indices in the order of their fields.
constexpr uint8_t kFieldOrder[] = {5, 1, 6, 10, 12, 8, 14, 2, 4, 3, 7, 9, 13, 11, 15};

// Bit 0 of a flexbits value tells whether a sign follows the field, and the bits above it are what
// goes into the stream, the sign last. With modelBits = 3, a field of 2 with a negative sign is
// 0101 in the stream, so its value is 01011 and its length 3 + 1.
void writeFields(const WritePosition& stream, const uint32_t* flexbits, uint32_t modelBits) {
  HoxBitWriter_JPEGXR writer(stream);
#pragma GCC unroll 15
  for (const int index : kFieldOrder) {
    const auto value = load<uint32_t>(flexbits + index);
    // The bits above the flag must fit the length given, because the writer ORs them in without a
    // mask and a longer value would spoil the bits before it.
    ownPutBits_JPEGXR(writer, {value >> 1, modelBits + (value & 1)});
  }
  writer.close(stream);
}

// The flexbits values of coefficients that have no levels.
std::array<uint32_t, 16> flexbitsAlone(const Sixteen<int32_t>& coefficients, uint32_t modelBits, uint32_t trim) {
  std::array<uint32_t, 16> flexbits;
  for (int i = 0; i < 4; ++i) {
    // Trimming comes before masking. A magnitude of 45 with trim = 2 and modelBits = 3 becomes 11,
    // whose low three bits give a field of 3.
    const I32x4 trimmed = as<I32x4>(magnitudeOf(coefficients[i]) >> int(trim));
    store(&flexbits[4 * i], flexbitsOf(coefficients[i], trimmed & ((1 << modelBits) - 1), trimmed != 0));
  }
  return flexbits;
}

template <class T>
HoxStatus encodeFlexbits(Plane<const T> block, const uint32_t* flexbits, const WritePosition& stream,
                         uint32_t modelBits, uint32_t trim, bool useFlex) {
  // Both the block and `flexbits` must be given, whichever of them `useFlex` selects, and `trim`
  // must be in range even when it has no effect.
  if (const HoxStatus status = firstError(checkPointers(block.origin, flexbits), checkStream(stream),
                                          checkShift(modelBits), checkShift(trim)))
    return status;
  // The array that flexbitsAlone returns is a temporary that lives until the end of this full
  // expression, so its data() must not be kept in a variable beforehand. The block is loaded by
  // index because kFieldOrder holds coefficient indices, not rows and columns.
  writeFields(stream, useFlex ? flexbits : flexbitsAlone(loadByIndex(block), modelBits, trim).data(), modelBits);
  return hoxStatusOk;
}

// Only where each field starts is found one by one. `signless` marks the coefficients whose fields have no sign.
// Gives each coefficient, row after row, the bits of the stream from its field on.
template <class T>
Sixteen<T> locateFields(HoxBitReader_JPEGXR& reader, const Sixteen<T>& signless, uint32_t modelBits) {
  using Window = std::make_unsigned_t<T>;
  constexpr int kWidth = 8 * sizeof(T);
  // A window above its limit starts with a field other than 0 that has a sign.
  Sixteen<T> limitVectors;
  // With 16-bit windows and modelBits = 3 the limit is 0x1FFF, which is exceeded just when one of
  // the top three bits is set. A signless coefficient gets all ones, which no window exceeds.
  for (size_t i = 0; i < limitVectors.size(); ++i) limitVectors[i] = signless[i] | T(Window(-1) >> modelBits);
  const auto limits = load<std::array<Window, 16>>(&limitVectors);
  std::array<Window, 16> windows;
  // The DC coefficient has no field and the loop never reaches its place, so it is given an empty
  // one.
  windows[0] = 0;
  uint32_t consumed = 0;  // Since the last refill, at most: unlike the true count, this is predictable.
#pragma GCC unroll 15
  for (const int index : kFieldOrder) {
    const int place = 4 * kRowOf[index] + kColumnOf[index];
    consumed += modelBits + 1;
    // For modelBits = 3 each field counts as 4 bits, so the fifth one triggers a refill. At least
    // one field of 1 bit or more has been skipped by then, which keeps the reader's count below 32
    // as refill() requires.
    if (consumed > 16) {
      reader.refill();
      consumed = modelBits + 1;
    }
    windows[place] = Window(reader.peek(kWidth));
    reader.skip(modelBits + (windows[place] > limits[place]));
  }
  reader.refill();
  return load<Sixteen<T>>(&windows);
}

template <class T>
void readFields(HoxBitReader_JPEGXR& reader, Plane<T> block, uint32_t modelBits, T scale, bool refine) {
  using V = Vec<T>;
  constexpr int kWidth = 8 * sizeof(T);
  Sixteen<T> values = loadRows(block.readOnly()), hasLevel;
  // `-refine` is 0 or all ones. Without refinement no coefficient counts as having a level, so
  // each field other than 0 brings its own sign.
  for (size_t i = 0; i < values.size(); ++i) hasLevel[i] = (values[i] != 0) & T(-refine);
  const Sixteen<T> windows = locateFields<T>(reader, hasLevel, modelBits);
  for (size_t i = 0; i < values.size(); ++i) {
    // The shift is done on unsigned lanes so that zeros come in from above.
    const V field = as<V>(as<Vec<std::make_unsigned_t<T>>>(windows[i]) >> (kWidth - int(modelBits)));
    // The sign comes from the existing value, or else from the bit after the field. The 1 keeps
    // the vector from being 0 when that bit and all those below it are 0.
    const V sign = select(hasLevel[i], values[i], windows[i] << int(modelBits)) | 1;
    // A level grows away from zero: -40 with a field of 5 and a scale of 2 becomes -50. Without a
    // level, a field other than 0 replaces the value, and a field of 0 leaves it alone.
    values[i] = (values[i] & (hasLevel[i] | (field == 0))) + applySign(field * scale, sign);
  }
  storeRows(block, values);
}

template <class T>
[[gnu::flatten]] HoxStatus decodeFlexbits(const ReadPosition& stream, Plane<T> block, uint32_t modelBits, int32_t scale,
                                          bool refine) {
  if (const HoxStatus status = firstError(checkPointers(block.origin), checkStream(stream), checkShift(modelBits)))
    return status;
  HoxBitReader_JPEGXR reader(stream);
  // With no model bits there are no fields, and the shift by kWidth - modelBits would span a whole
  // lane. The stream is still opened and closed, which may load a unit. For 16-bit blocks only the
  // low 16 bits of `scale` count.
  if (modelBits > 0) readFields(reader, block, modelBits, T(scale), refine);
  reader.close(stream);
  return hoxStatusOk;
}

}  // namespace

HoxStatus hoxiFLCEncode4x4_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, const uint32_t* pFlex,
                                            uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            uint32_t modelBits, uint32_t trim, int32_t useFlex) {
  return encodeFlexbits(Plane{pSrc, srcStep}, pFlex, {ppDst, pBitBuffer, pNumBits}, modelBits, trim, useFlex);
}

HoxStatus hoxiFLCEncode4x4_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, const uint32_t* pFlex,
                                            uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            uint32_t modelBits, uint32_t trim, int32_t useFlex) {
  return encodeFlexbits(Plane{pSrc, srcStep}, pFlex, {ppDst, pBitBuffer, pNumBits}, modelBits, trim, useFlex);
}

// `refine` becomes a bool on the way in, so any value other than 0 gives the full mask that
// readFields builds from it.
HoxStatus hoxiFLCDecode4x4_JPEGXR_1u16s_C1IR(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                             int16_t* pSrcDst, uint32_t srcDstStep, uint32_t modelBits, int32_t scale,
                                             int32_t refine) {
  return decodeFlexbits({ppSrc, pBitBuffer, pNumBits}, Plane{pSrcDst, srcDstStep}, modelBits, scale, refine);
}

HoxStatus hoxiFLCDecode4x4_JPEGXR_1u32s_C1IR(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                             int32_t* pSrcDst, uint32_t srcDstStep, uint32_t modelBits, int32_t scale,
                                             int32_t refine) {
  return decodeFlexbits({ppSrc, pBitBuffer, pNumBits}, Plane{pSrcDst, srcDstStep}, modelBits, scale, refine);
}

}  // namespace hox
