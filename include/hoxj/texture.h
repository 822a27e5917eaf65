/* Texture blocks: BC1 to BC7, over regions. Include <hoxj.h> rather than this file.
 *
 * All functions here share one frame:
 *
 *   pixels   roiSize.width x roiSize.height, of any size. Row y begins y * step bytes from the pointer; with a
 *            negative step the rows lie upward in memory. The step is not compared with the width: if rows
 *            overlap, a decoder leaves what it wrote last, going block by block and down each tile.
 *   blocks   one for each 4x4 tile of the region, left to right and then top to bottom, with no gaps and no step:
 *            ((width + 3) / 4) * ((height + 3) / 4) blocks, of 8 bytes for DXT1 and BC4 and of 16 for the others.
 *
 * Where a tile sticks out of the region, a decoder drops the pixels outside, and an encoder takes them to repeat the
 * last column and the last row. Every bit pattern is a valid block.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadStep if the step is 0; hoxStatusBadSize if a side is below
 * 1.
 */
#ifndef HOXJ_TEXTURE_H
#define HOXJ_TEXTURE_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Decoding ---- */

/* Decode DXT1 (BC1), DXT3 (BC2) or DXT5 (BC3) blocks into R, G, B, A bytes.
 *
 * The 5:6:5 endpoints are widened to 8 bits by repeating their top bits, and the colours between them are truncated;
 * other decoders may round those, and so differ by 1.
 *
 *   DXT1   is the variant without alpha: A is always 255. In a block with c0 <= c1, index 2 is the mean of the
 *          endpoints and index 3 is opaque black.
 *   DXT3   has four colours in every block. A is its 4-bit value times 17.
 *   DXT5   has four colours in every block. A is decoded as in BC4.
 */
HoxStatus hoxiTextureDecodeBlockToRGBA_DXT1_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                     HoxRoiSize roiSize);
HoxStatus hoxiTextureDecodeBlockToRGBA_DXT3_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                     HoxRoiSize roiSize);
HoxStatus hoxiTextureDecodeBlockToRGBA_DXT5_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                     HoxRoiSize roiSize);

/* Decode unsigned BC4 blocks into one byte a pixel, or unsigned BC5 blocks into R, G bytes. The values between the
 * endpoints are rounded to nearest.
 */
HoxStatus hoxiTextureDecodeBlock_BC4_8u_C1R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiTextureDecodeBlockToRG_BC5_8u_C1C2R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                  HoxRoiSize roiSize);

/* Decode signed or unsigned BC6H blocks into R, G, B samples of 16 bits, 6 bytes a pixel.
 *
 * Each sample is the bit pattern of a half-precision float. The unsigned variant gives 0 to 0x7BFF (65504). The signed
 * one gives the same magnitudes with either sign, negative zero included, and 0xFC00 (minus infinity) for a 16-bit
 * endpoint of -32768. The four reserved modes give 0.
 */
HoxStatus hoxiTextureDecodeBlockToRGB_BC6_16s_C1C3R(const uint8_t* pSrc, int16_t* pDst, int32_t dstStep,
                                                    HoxRoiSize roiSize);
HoxStatus hoxiTextureDecodeBlockToRGB_BC6_16u_C1C3R(const uint8_t* pSrc, uint16_t* pDst, int32_t dstStep,
                                                    HoxRoiSize roiSize);

/* Decodes BC7 (BPTC) blocks into R, G, B, A bytes. The reserved mode, whose first byte is 0, gives 0 in all four. */
HoxStatus hoxiTextureDecodeBlockToRGBA_BC7_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                    HoxRoiSize roiSize);

/* ---- Encoding ---- */

/* Encode R, G, B, A bytes as DXT1 (BC1), DXT3 (BC2) or DXT5 (BC3) blocks, in one fast pass without any search.
 *
 * The endpoints are each channel's maximum and minimum in the tile, moved inwards by a sixteenth of their distance and
 * truncated to 5:6:5. So pure black and white in one tile come back as (8, 12, 8) and (247, 243, 247).
 *
 *   DXT1   ignores A, and never uses the black of a three-colour block: any decoder shows every pixel as opaque.
 *   DXT3   keeps the top four bits of A.
 *   DXT5   encodes A as BC4 does: a tile that holds both 0 and 255 comes back with 15 and 240.
 */
HoxStatus hoxiTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                       uint8_t* pDst);
HoxStatus hoxiTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                       uint8_t* pDst);
HoxStatus hoxiTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                       uint8_t* pDst);

/* Encode one byte a pixel as unsigned BC4 blocks, or R, G bytes as unsigned BC5 blocks.
 *
 * The endpoints are the channel's maximum and minimum in the tile, moved inwards by a sixteenth of their distance: a
 * tile that holds both 0 and 255 comes back with 15 and 240. A flat tile comes back exactly.
 */
HoxStatus hoxiTextureEncodeBlock_BC4_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize, uint8_t* pDst);
HoxStatus hoxiTextureEncodeBlockFromRG_BC5_8u_C2C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                    uint8_t* pDst);

/* Encodes Y, Co, Cg bytes, 3 bytes a pixel with the chroma centred on 128, as DXT5 blocks.
 *
 * Y goes into A, with its plain maximum and minimum as the endpoints. Co goes into R and Cg into G, after their
 * distance from 128 has been multiplied by the tile's scale: 4 if no such distance exceeds 31, 2 if none exceeds 63,
 * and otherwise 1. The 5-bit blue field holds the scale less one, so B decodes to 24, 8 or 0. To read a pixel back,
 * decode it as DXT5 and take
 *
 *   scale = B / 8 + 1     Y = A     Co = (R - 128) / scale + 128     Cg = (G - 128) / scale + 128
 */
HoxStatus hoxiTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                        uint8_t* pDst);

#ifdef __cplusplus
}
#endif

#endif
