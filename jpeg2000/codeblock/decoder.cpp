// The code-block decoders: the state, the order of passes within a codeword segment, and the one-shot form on top.
#include "core/regions.h"
#include "jpeg2000/codeblock/decode_passes.h"
#include "jpeg2000/codeblock/state_tag.h"

namespace hox {

using namespace codeblock;

namespace {

// The caller's memory holds the tag, then this at the next aligned address, then the patches.
struct alignas(32) Decoder {
  int32_t capacity;  // The size of that memory, or the most that it can be.
  // Set by attach(); until then a step is refused.
  bool attached;
  // Set by a data error and cleared only by a new attachment.
  bool stopped;

  DecodedBlock block;
  HoxJ2kCodeBlockStyle style;
  // Significance and refinement passes below this plane are raw. It is 0 without selective bypass,
  // so that none are.
  int bypassPlane;

  // Counts down from the number of bit-planes less one, and is -1 when no plane is left.
  int plane;
  HoxJ2kPassKind nextPass;
  bool planeIsDone;  // The count ran out with a segment's last pass, and `plane` has yet to move on.
  // Passes still to be decoded. At 0 or below, further segments are accepted but ignored.
  int32_t passCounter;

  bool has(HoxJ2kCodeBlockStyle flag) const { return style & flag; }
  // The size of an object is a multiple of its alignment, so the patches start on a 32-byte
  // boundary as well.
  Patch* patches() { return reinterpret_cast<Patch*>(this + 1); }
};

// The offset depends on the address, and the attached grid points into the same memory, so a state
// must not be copied or moved elsewhere.
Decoder& decoderIn(const void* state) {
  auto* const afterTag = static_cast<uint8_t*>(const_cast<void*>(state)) + sizeof kDecoderTag;
  return *reinterpret_cast<Decoder*>(afterTag + bytesToAlignment<alignof(Decoder)>(afterTag));
}

// The size that callers are told. Its rows have room for the patches: two rows to a stripe, and one to spare.
constexpr int64_t kFixedBytes = 472;
static_assert(sizeof kDecoderTag + alignof(Decoder) + sizeof(Decoder) <= kFixedBytes && sizeof(Patch) <= 32);

// For 64 by 64, a row takes 66 * 4 = 264 bytes, rounded up to 288, and there are 32 + 2 rows: 288
// * 34 + 472 = 10264 bytes. The 64-bit arithmetic keeps large sizes from wrapping before they are
// compared with the capacity.
constexpr uint64_t stateSize(HoxRoiSize size) {
  const uint64_t rowBytes = roundUp((uint64_t(size.width) + 2) * 4, 32);
  return rowBytes * ((uint64_t(size.height) + 1) / 2 + 2) + kFixedBytes;
}

HoxStatus checkStateSize(HoxRoiSize size, int32_t capacity = INT32_MAX) {
  return require(stateSize(size) <= uint64_t(capacity), hoxStatusBadSize);
}

// Only the upper limit is tested. A count of 0 or less starts below plane 0, where segments are
// accepted without decoding a pass.
HoxStatus checkBitPlanes(int32_t nBitPlanes) { return require(nBitPlanes <= kMaxBitPlanes, hoxStatusBadArgument); }

HoxStatus reportStateSize(HoxRoiSize size, int32_t* pSize) {
  if (const HoxStatus status = firstError(checkSize(size), checkPointers(pSize), checkStateSize(size))) return status;
  *pSize = int32_t(stateSize(size));
  return hoxStatusOk;
}

// Until the first attachment the getters answer 0, whatever the memory held.
Decoder& prepare(void* state, int32_t capacity = INT32_MAX) {
  store(state, kDecoderTag);
  Decoder& decoder = decoderIn(state);
  decoder = {};
  decoder.capacity = capacity;
  return decoder;
}

void attach(Decoder& decoder, Plane<int32_t> dst, HoxRoiSize size, HoxJ2kSubband subband, int nBitPlanes,
            HoxJ2kCodeBlockStyle style) {
  // The patches lie behind the decoder, so the assignment that follows replaces the whole state
  // without touching them.
  const PatchGrid grid(decoder.patches(), size, style & hoxJ2kVertCausal);
  decoder = {.capacity = decoder.capacity,
             .attached = true,
             .stopped = false,
             .block = {dst, grid, &zeroCodingTable(subband), kInitialContexts},
             .style = style,
             .bypassPlane = bypassPlaneOf(nBitPlanes, style),
             .plane = saturate<int32_t>(int64_t{nBitPlanes} - 1),
             .nextPass = kCleanupPass,
             .planeIsDone = false,
             .passCounter = 0};
  // With the flag, the significance and marks already in the patches carry over to the new
  // attachment.
  if (!decoder.has(hoxJ2kDecKeepFlags)) grid.clear();
  if (decoder.has(hoxJ2kDecKeepDst)) return;
  // The passes write only coefficients that are or become significant, so the others need their 0
  // from here.
  for (int y = 0; y < size.height; ++y) hoxsZero_32s(dst.row(y), size.width);
}

void startNextPlane(Decoder& decoder) {
  --decoder.plane;
  decoder.nextPass = kSignificancePass;
  decoder.planeIsDone = false;
}

// Each of the functions below returns false after a data error.

bool readSegmentationSymbol(HoxMqDecoder& mq, MqContexts& contexts) {
  // Stops at the first wrong bit, which leaves the rest of the symbol unread.
  return std::all_of(std::begin(kSegmentationSymbol), std::end(kSegmentationSymbol),
                     [&](uint32_t expected) { return ownMqDecode_JPEG2K(mq, contexts[kUniformContext]) == expected; });
}

bool decodeMqPass(Decoder& decoder, HoxJ2kPassKind kind, HoxMqDecoder& mq, bool endsSegment) {
  DecodedBlock& block = decoder.block;
  if (kind == kSignificancePass) ownDecodeSigPropPass_JPEG2K(block, decoder.plane, mq);
  if (kind == kRefinementPass) ownDecodeMagRefPass_JPEG2K(block, decoder.plane, mq);
  if (kind == kCleanupPass) {
    ownDecodeCleanupPass_JPEG2K(block, decoder.plane, mq);
    // The symbol must be read before the contexts are reset, because it is coded in the uniform
    // context as the pass left it.
    if (decoder.has(hoxJ2kSegmentationSymbol) && !readSegmentationSymbol(mq, block.contexts)) return false;
  }
  if (decoder.has(hoxJ2kResetContexts)) block.contexts = kInitialContexts;
  // An MQ segment has its end checked only on request, whereas a raw one has it checked
  // regardless.
  return !endsSegment || !decoder.has(hoxJ2kDecCheckTermination) || mq.endsPredictably();
}

bool decodeRawPass(Decoder& decoder, HoxJ2kPassKind kind, RawReader& raw, bool endsSegment) {
  if (kind == kSignificancePass) ownDecodeSigPropPassRaw_JPEG2K(decoder.block, decoder.plane, raw);
  if (kind == kRefinementPass) ownDecodeMagRefPassRaw_JPEG2K(decoder.block, decoder.plane, raw);
  return !endsSegment || raw.endsWithFill();
}

bool nextPassIsRaw(const Decoder& decoder) { return isRaw(decoder.nextPass, decoder.plane, decoder.bypassPlane); }

// Under hoxJ2kTermEachPass. Here alone a pass that fails is counted.
bool decodeSinglePass(Decoder& decoder, const uint8_t* src, int32_t length) {
  const HoxJ2kPassKind kind = decoder.nextPass;
  bool sound;
  if (nextPassIsRaw(decoder)) {
    RawReader raw(src, length);
    sound = decodeRawPass(decoder, kind, raw, true);
  } else {
    HoxMqDecoder mq(src, length);
    sound = decodeMqPass(decoder, kind, mq, true);
  }
  --decoder.passCounter;
  // After a failed cleanup pass the plane stays where it is, so that the caller learns the damaged
  // plane and the repair starts from it.
  if (kind != kCleanupPass) {
    decoder.nextPass = HoxJ2kPassKind(kind + 1);
  } else if (sound) {
    startNextPlane(decoder);
  }
  return sound;
}

// The two raw passes of a plane.
bool decodeRawSegment(Decoder& decoder, RawReader raw) {
  // Cannot fail, as the fill is only checked at the end of the segment.
  decodeRawPass(decoder, kSignificancePass, raw, false);
  if (--decoder.passCounter == 0) return true;
  if (!decodeRawPass(decoder, kRefinementPass, raw, true)) return false;
  --decoder.passCounter;
  decoder.nextPass = kCleanupPass;
  return true;
}

// From a cleanup pass down to that of the bypass plane. Below that plane, a cleanup pass is a segment by itself.
bool decodeMqSegment(Decoder& decoder, HoxMqDecoder mq) {
  for (;;) {
    // With 10 bit-planes and selective bypass, the bypass plane is 6. The first segment then holds
    // the cleanup of plane 9 and three passes each of planes 8, 7 and 6, ten in all. Without
    // bypass it runs down to plane 0.
    const bool endsSegment = decoder.plane <= decoder.bypassPlane;
    if (!decodeMqPass(decoder, kCleanupPass, mq, endsSegment)) return false;
    if (--decoder.passCounter == 0) {
      // The move to the next plane is put off, so that the getter still reports the plane of the
      // last pass. The next segment makes up for it.
      decoder.planeIsDone = endsSegment;
      return true;
    }
    if (endsSegment) {
      startNextPlane(decoder);
      return true;
    }
    --decoder.plane;
    for (const HoxJ2kPassKind kind : {kSignificancePass, kRefinementPass}) {
      // The result can be dropped: inside a segment these two kinds of pass have nothing to check.
      decodeMqPass(decoder, kind, mq, false);
      if (--decoder.passCounter == 0) return true;
    }
  }
}

bool decodeSegment(Decoder& decoder, const uint8_t* src, int32_t length) {
  if (decoder.passCounter <= 0) return true;
  // Must come before the test of the plane: after the cleanup of plane 0, this step takes it to -1
  // and ends the decoding.
  if (decoder.planeIsDone) startNextPlane(decoder);
  if (decoder.plane < 0) return true;
  if (decoder.has(hoxJ2kTermEachPass)) return decodeSinglePass(decoder, src, length);
  return nextPassIsRaw(decoder) ? decodeRawSegment(decoder, {src, length}) : decodeMqSegment(decoder, {src, length});
}

bool decodeSegments(Decoder& decoder, const uint8_t* src, const int32_t* lengths, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // A negative length counts as 0, so the source never moves backwards. The source must hold the
    // sum of the lengths.
    const int32_t length = std::max(load<int32_t>(lengths + i), 0);
    if (!decodeSegment(decoder, src, length)) return false;
    src += length;
  }
  return true;
}

// A coefficient with any bit from the damaged plane up gets that plane's bit, and none below. The others become 0.
void rebuildAtMidpoint(const DecodedBlock& block, int plane) {
  const HoxRoiSize size = block.grid.size();
  for (int y = 0; y < size.height; ++y) {
    int32_t* const row = block.dst.row(y);
    for (int x = 0; x < size.width; ++x) {
      // The sign bit survives the mask but does not count as a magnitude. At plane 2, a magnitude
      // of 9 keeps 8 and gets 4, which makes 12, while a magnitude of 3 keeps nothing and becomes
      // 0.
      const uint32_t kept = load<uint32_t>(row + x) & ~0u << plane;
      store(row + x, kept & kMagnitudeBits ? kept | 1u << plane : 0);
    }
  }
}

}  // namespace

HoxStatus hoxiDecodeCBProgrGetStateSize_JPEG2K(HoxRoiSize codeBlockSize, int32_t* pSize) {
  return reportStateSize(codeBlockSize, pSize);
}

HoxStatus hoxiDecodeCBProgrInit_JPEG2K(HoxJ2kCodeBlockDecoder* pState) {
  if (const HoxStatus status = checkPointers(pState)) return status;
  // No size is known here, so the caller must have provided memory for the largest block that will
  // be attached.
  prepare(pState);
  return hoxStatusOk;
}

HoxStatus hoxiDecodeCBProgrInitAlloc_JPEG2K(HoxJ2kCodeBlockDecoder** ppState, HoxRoiSize codeBlockSize) {
  if (const HoxStatus status =
          firstError(checkPointers(ppState), checkSize(codeBlockSize), checkStateSize(codeBlockSize)))
    return status;
  // The check above has made sure that the size fits 31 bits.
  const int32_t bytes = int32_t(stateSize(codeBlockSize));
  *ppState = static_cast<HoxJ2kCodeBlockDecoder*>(ownMalloc(bytes));
  if (!*ppState) return hoxStatusNoMemory;
  prepare(*ppState, bytes);
  return hoxStatusOk;
}

HoxStatus hoxiDecodeCBProgrFree_JPEG2K(HoxJ2kCodeBlockDecoder* pState) {
  if (const HoxStatus status = checkState(pState)) return status;
  // Only for a state from the allocating form; memory that the caller supplied to the plain one is
  // not ours to free.
  ownFree(pState);
  return hoxStatusOk;
}

HoxStatus hoxiDecodeCBProgrAttach_JPEG2K_32s_C1R(int32_t* pDst, int32_t dstStep, HoxRoiSize roiSize,
                                                 HoxJ2kCodeBlockDecoder* pState, HoxJ2kSubband subband,
                                                 int32_t nBitPlanes, HoxJ2kCodeBlockStyle cbStyle) {
  if (const HoxStatus status = firstError(checkState(pState), checkPlane(pDst, dstStep), checkSize(roiSize)))
    return status;
  Decoder& decoder = decoderIn(pState);
  // A second round of checks, because the capacity can be read only once the state has been
  // accepted. The block may differ from the one that the state was allocated for, as long as it
  // fits.
  if (const HoxStatus status = firstError(checkStateSize(roiSize, decoder.capacity), checkBitPlanes(nBitPlanes)))
    return status;
  attach(decoder, {pDst, dstStep}, roiSize, subband, nBitPlanes, cbStyle);
  return hoxStatusOk;
}

HoxStatus hoxiDecodeCBProgrSetPassCounter_JPEG2K(int32_t nPasses, HoxJ2kCodeBlockDecoder* pState) {
  if (const HoxStatus status = checkState(pState)) return status;
  // Must follow the attachment, which sets the counter back to 0.
  decoderIn(pState).passCounter = nPasses;
  return hoxStatusOk;
}

HoxStatus hoxiDecodeCBProgrGetPassCounter_JPEG2K(const HoxJ2kCodeBlockDecoder* pState, int32_t* pPassCounter) {
  if (const HoxStatus status = firstError(checkPointers(pPassCounter), checkState(pState))) return status;
  *pPassCounter = decoderIn(pState).passCounter;
  return hoxStatusOk;
}

HoxStatus hoxiDecodeCBProgrGetCurBitPlaneNum_JPEG2K(const HoxJ2kCodeBlockDecoder* pState, int32_t* pCurBitPlane) {
  if (const HoxStatus status = firstError(checkState(pState), checkPointers(pCurBitPlane))) return status;
  *pCurBitPlane = decoderIn(pState).plane;
  return hoxStatusOk;
}

HoxStatus hoxiDecodeCBProgrStep_JPEG2K(const uint8_t* pSrc, int32_t srcLen, HoxJ2kCodeBlockDecoder* pState) {
  if (const HoxStatus status = firstError(checkPointers(pSrc), checkState(pState))) return status;
  Decoder& decoder = decoderIn(pState);
  if (!decoder.attached) return hoxStatusNotAttached;
  // After an error, further steps leave their input unread and report the error again.
  if (!decoder.stopped) decoder.stopped = !decodeSegment(decoder, pSrc, srcLen);
  return require(!decoder.stopped, hoxStatusCodeBlockDataError);
}

HoxStatus hoxiDecodeGetBufSize_JPEG2K(HoxRoiSize codeBlockSize, int32_t* pSize) {
  return reportStateSize(codeBlockSize, pSize);
}

HoxStatus hoxiDecodeCodeBlock_JPEG2K_1u32s_C1R(const uint8_t* pSrc, int32_t* pDst, int32_t dstStep, HoxRoiSize roiSize,
                                               HoxJ2kSubband subband, int32_t nBitPlanes, int32_t nPasses,
                                               const int32_t* pSegLen, int32_t nSegments, HoxJ2kCodeBlockStyle cbStyle,
                                               int32_t* pCurBitPlane, uint8_t* pStateBuf) {
  if (const HoxStatus status =
          firstError(checkPointers(pSrc, pStateBuf), checkSize(roiSize), checkPointers(pSegLen),
                     checkPlane(pDst, dstStep), checkStateSize(roiSize), checkBitPlanes(nBitPlanes)))
    return status;
  // The buffer needs no initialization by the caller, as the state lives for this call only.
  Decoder& decoder = prepare(pStateBuf);
  attach(decoder, {pDst, dstStep}, roiSize, subband, nBitPlanes, cbStyle);
  decoder.passCounter = nPasses;
  decoder.stopped = !decodeSegments(decoder, pSrc, pSegLen, nSegments);

  // Written only after a data error, and optional even then.
  if (decoder.stopped && pCurBitPlane) *pCurBitPlane = decoder.plane;
  if (decoder.stopped && decoder.has(hoxJ2kDecMidpointOnError)) rebuildAtMidpoint(decoder.block, decoder.plane);
  // Strips the midpoints and whatever else lies below the current plane: at plane 3 the mask is
  // -8, and a magnitude of 12 becomes 8. The test also keeps a plane of -1 out of the shift.
  if (decoder.plane >= 1 && !decoder.has(hoxJ2kDecKeepLowBits))
    hoxiAndC_32s_C1IR(-(1 << decoder.plane), pDst, dstStep, roiSize);
  return require(!decoder.stopped, hoxStatusCodeBlockDataError);
}

}  // namespace hox
