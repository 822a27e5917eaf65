/* Texture blocks, BC1 to BC7, over regions. Include <hoxj.h> rather than this file.
 *
 * All functions here share one frame:
 *
 *   pixels   roiSize.width x roiSize.height, of any size. Row y begins y * step bytes from the pointer; with a
 *            negative step the rows lie upward in memory.
 *   blocks   one for each 4x4 tile of the region, left to right and then top to bottom, with no gaps and no step:
 *            ((width + 3) / 4) * ((height + 3) / 4) blocks, of 8 bytes for DXT1 and BC4 and of 16 for the others.
 *
 * Where a tile sticks out of the region, a decoder drops the pixels outside, and an encoder takes them to repeat the
 * last column and the last row. Every bit pattern is a valid block.
 *
 * Errors: hoxStatusNullPointer; hoxStatusBadStep if the step is 0; hoxStatusBadSize if a side is below 1.
 */
#ifndef HOXJ_TEXTURE_H
#define HOXJ_TEXTURE_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Decodes BC7 (BPTC) blocks into R, G, B, A bytes. The reserved mode, whose first byte is 0, gives 0 in all four. */
HoxStatus hoxiTextureDecodeBlockToRGBA_BC7_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                    HoxRoiSize roiSize);

#ifdef __cplusplus
}
#endif

#endif
