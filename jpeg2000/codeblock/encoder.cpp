// The code-block encoder: its state, the order of passes in a load, and the queries.
#include <new>

#include "jpeg2000/codeblock/coder.h"
#include "jpeg2000/codeblock/state_tag.h"

struct HoxJ2kCodeBlockEncoder {
  uint32_t tag;
  // The width and the height are separate limits for each load.
  HoxRoiSize maxSize;

  // One allocation each.
  hox::codeblock::HoxJ2kCodeBlockCoder* coder;
  // The coder is constructed with pointers to the decisions and the stream, so both must live as
  // long as it does.
  hox::codeblock::Decision* decisions;
  uint8_t* stream;
  hox::codeblock::PatchSamples* samples;  // The patches follow them.

  // The squared error that the passes up to each one remove.
  std::array<double, hox::codeblock::kMaxPasses> distortion;
};

namespace hox {

using namespace codeblock;

namespace {

// The limit that callers are told: 1090 bytes for each column of each stripe must fit 31 bits. Within it, so does the
// size of each of our allocations.
bool isTooLarge(HoxRoiSize size) { return PatchGrid::stripesOf(size) * size.width > INT32_MAX / 1090; }

int64_t patchCount(HoxRoiSize size) { return PatchGrid::stripesOf(size) * PatchGrid::patchesAcross(size); }

template <class T>
bool allocate(T*& block, int64_t bytes = sizeof(T)) {
  // The narrowing relies on isTooLarge() having been asked first. The memory comes uninitialized.
  block = static_cast<T*>(ownMalloc(int32_t(bytes)));
  return block;
}

void release(HoxJ2kCodeBlockEncoder* encoder) {
  // May get an encoder that is only half built. Its struct was zeroed before the first block was
  // allocated, so blocks not reached are null.
  for (void* block : std::array<void*, 4>{encoder->samples, encoder->decisions, encoder->stream, encoder->coder})
    ownFree(block);
  ownFree(encoder);
}

HoxJ2kCodeBlockEncoder* newEncoder(HoxRoiSize maxSize) {
  HoxJ2kCodeBlockEncoder* encoder;
  // The size must be tested first, since the byte counts below are narrowed to 32 bits.
  if (isTooLarge(maxSize) || !allocate(encoder)) return nullptr;
  *encoder = {};
  const int64_t decisions = maxDecisions(maxSize);
  if (!allocate(encoder->coder) || !allocate(encoder->decisions, decisions) ||
      !allocate(encoder->stream, maxCodedBytes(decisions)) ||
      !allocate(encoder->samples, patchCount(maxSize) * sizeof(PatchSamples) + PatchGrid::bytesFor(maxSize))) {
    release(encoder);
    return nullptr;
  }
  new (encoder->coder) HoxJ2kCodeBlockCoder(encoder->decisions, encoder->stream);
  encoder->maxSize = maxSize;
  // Set last, when all blocks exist and the coder is constructed.
  encoder->tag = kEncoderTag;
  return encoder;
}

RecordedPass recordPass(const LoadedBlock& block, HoxJ2kPassKind kind, bool raw, Decision* out) {
  if (kind == kCleanupPass) return ownEncodeCleanupPass_JPEG2K(block, out);
  if (kind == kRefinementPass) return ownEncodeMagRefPass_JPEG2K(block, out);
  // Only significance propagation is recorded differently for raw coding. Refinement gives the
  // same decisions either way, and a cleanup pass is never raw.
  return raw ? ownEncodeSigPropPassRaw_JPEG2K(block, out) : ownEncodeSigPropPass_JPEG2K(block, out);
}

void recordPasses(HoxJ2kCodeBlockEncoder& encoder, LoadedBlock& block, int nBitPlanes, int lowestPlane,
                  HoxJ2kCodeBlockStyle style) {
  HoxJ2kCodeBlockCoder& coder = *encoder.coder;
  double distortion = 0;
  // Runs no pass if the top plane lies below the lowest one wanted, which leaves the load with
  // zero passes.
  for (int plane = nBitPlanes - 1; plane >= lowestPlane; --plane) {
    startPlane(block, plane, style & hoxJ2kExactLastPlane && plane == lowestPlane);
    // From the unit of a recorded pass to the square of the lowest plane's weight.
    const double scale = double(int64_t{1} << 2 * (plane - lowestPlane)) / 8192;
    for (const HoxJ2kPassKind kind : {kSignificancePass, kRefinementPass, kCleanupPass}) {
      // Nothing is significant before the first plane, so the other two passes would have nothing
      // to code.
      if (plane == nBitPlanes - 1 && kind != kCleanupPass) continue;
      const bool raw = isRaw(kind, plane, bypassPlaneOf(nBitPlanes, style));
      // The pass writes straight behind the decisions that the coder already holds; addPass() then
      // takes them over by their new end.
      RecordedPass pass = recordPass(block, kind, raw, coder.decisionsEnd());
      if (kind == kCleanupPass && style & hoxJ2kSegmentationSymbol) {
        // Appended before the pass is added, so that the symbol belongs to this cleanup pass and
        // its segment.
        for (const uint32_t bit : kSegmentationSymbol) *pass.end++ = decisionOf(kUniformContext, bit);
      }
      // A plane weighs four times as much as the one below it in squared error. Two planes above
      // the lowest, the scale is 16 / 8192.
      distortion += pass.distortion * scale;
      // The pass count is the index of this pass only until addPass() is called.
      encoder.distortion[coder.passCount()] = distortion;
      coder.addPass(pass.end, raw);
    }
  }
}

// Returns the number of bit-planes.
int loadCodeBlock(HoxJ2kCodeBlockEncoder& encoder, Plane<const int32_t> src, HoxRoiSize size, HoxJ2kSubband subband,
                  int magnitudeBits, HoxJ2kTermMode termMode, HoxJ2kCodeBlockStyle style) {
  // The patches begin right behind the samples of this block, not of the largest one, so their
  // address changes with the size of the load.
  const PatchGrid grid(reinterpret_cast<Patch*>(encoder.samples + patchCount(size)), size, style & hoxJ2kVertCausal);
  LoadedBlock block = {grid, encoder.samples, &zeroCodingTable(subband)};
  // Comes first because the passes need the samples that it fills in and the number of planes that
  // it finds.
  const int nBitPlanes = readCoefficients(block, src);
  encoder.coder->start(style, termMode);
  // Planes are numbered from 30 down. With 8 magnitude bits the lowest plane is 23; if the block
  // has 28 bit-planes, planes 27 to 23 are coded in 1 + 4 * 3 = 13 passes. The returned number is
  // still 28.
  recordPasses(encoder, block, nBitPlanes, kMaxBitPlanes - magnitudeBits, style);
  return nBitPlanes;
}

HoxStatus checkIndex(int32_t index, int count) { return require(index >= 0 && index < count, hoxStatusBadPassIndex); }

}  // namespace

HoxStatus hoxiEncodeInitAlloc_JPEG2K(HoxJ2kCodeBlockEncoder** ppState, HoxRoiSize maxCodeBlockSize) {
  if (const HoxStatus status = firstError(checkPointers(ppState), checkSize(maxCodeBlockSize))) return status;
  *ppState = newEncoder(maxCodeBlockSize);
  // A size over the limit is reported in the same way as a failed allocation, and the caller's
  // pointer is null in both cases.
  return require(*ppState, hoxStatusNoMemory);
}

HoxStatus hoxiEncodeFree_JPEG2K(HoxJ2kCodeBlockEncoder* pState) {
  if (const HoxStatus status = checkPointers(pState)) return status;
  release(pState);
  return hoxStatusOk;
}

HoxStatus hoxiEncodeLoadCodeBlock_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, HoxRoiSize codeBlockSize,
                                                 HoxJ2kCodeBlockEncoder* pState, HoxJ2kSubband subband,
                                                 int32_t magnitudeBits, HoxJ2kTermMode termMode, int32_t /*reserved*/,
                                                 HoxJ2kCodeBlockStyle cbStyle, int32_t* pNBitPlanes, int32_t* pNPasses,
                                                 int32_t* pNSegments) {
  if (const HoxStatus status = firstError(checkState(pState), checkPointers(pNBitPlanes, pNPasses, pNSegments),
                                          checkSize(codeBlockSize), checkPlane(pSrc, srcStep)))
    return status;
  // An encoder made for 32 by 64 refuses 64 by 32, although the area is the same.
  if (codeBlockSize.width > pState->maxSize.width || codeBlockSize.height > pState->maxSize.height)
    return hoxStatusBadSize;
  // Keeps the lowest plane between 0 and 31; at 31, with no magnitude bits, no pass is coded.
  if (magnitudeBits < 0 || magnitudeBits > kMaxBitPlanes) return hoxStatusBadArgument;
  *pNBitPlanes = loadCodeBlock(*pState, {pSrc, srcStep}, codeBlockSize, subband, magnitudeBits, termMode, cbStyle);
  *pNPasses = pState->coder->passCount();
  *pNSegments = pState->coder->segmentCount();
  return hoxStatusOk;
}

HoxStatus hoxiEncodeStoreBits_JPEG2K_1u(uint8_t* pDst, int32_t* pDstLen, HoxJ2kCodeBlockEncoder* pState,
                                        int32_t* pIsNotFinished) {
  if (const HoxStatus status = firstError(checkState(pState), checkPointers(pDst, pDstLen, pIsNotFinished)))
    return status;
  // On entry the length is the room in the destination, on return what store() reports. It can be
  // read only after the pointers are checked, hence the separate test.
  if (const HoxStatus status = checkLengths(*pDstLen)) return status;
  *pDstLen = pState->coder->store(pDst, *pDstLen);
  *pIsNotFinished = !pState->coder->finished();
  return hoxStatusOk;
}

HoxStatus hoxiEncodeGetRate_JPEG2K(const HoxJ2kCodeBlockEncoder* pState, int32_t pass, int32_t* pRate) {
  if (const HoxStatus status = firstError(checkState(pState), checkPointers(pRate))) return status;
  if (const HoxStatus status = checkIndex(pass, pState->coder->passCount())) return status;
  *pRate = pState->coder->rate(pass);
  return hoxStatusOk;
}

HoxStatus hoxiEncodeGetDist_JPEG2K(const HoxJ2kCodeBlockEncoder* pState, int32_t pass, double* pDist) {
  if (const HoxStatus status = firstError(checkState(pState), checkPointers(pDist))) return status;
  // Passes count from 0 across the whole block. The value includes all earlier passes, so the
  // share of a single one is the difference from its predecessor.
  if (const HoxStatus status = checkIndex(pass, pState->coder->passCount())) return status;
  *pDist = pState->distortion[pass];
  return hoxStatusOk;
}

HoxStatus hoxiEncodeGetTermPassLen_JPEG2K(const HoxJ2kCodeBlockEncoder* pState, int32_t segment, int32_t* pLength) {
  if (const HoxStatus status = firstError(checkState(pState), checkPointers(pLength))) return status;
  // The index counts segments, not passes; a segment can hold several passes.
  if (const HoxStatus status = checkIndex(segment, pState->coder->segmentCount())) return status;
  *pLength = pState->coder->segmentLength(segment);
  return hoxStatusOk;
}

}  // namespace hox
