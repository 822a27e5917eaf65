/* Texture blocks: the BC7 encoder, for one 4x4 tile at a time. Include <hoxj.h> rather than this file. */
#ifndef HOXJ_TEXTURE_BC7_ENCODER_H
#define HOXJ_TEXTURE_BC7_ENCODER_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Encodes one tile as a BC7 (BPTC) block of the given mode, and reports how far the block is from the tile.
 *
 *   pSrc     four rows of four R, G, B, A pixels. With a negative srcStep the rows lie upward in memory.
 *            All 16 pixels are read: at the edge of an image, pad the tile first.
 *   pDst     the block, 16 bytes.
 *   pErr     receives the sum of the squared differences between the tile and the block as it decodes, over all four
 *            channels. Modes 0 to 3 decode to alpha 255, and that counts too.
 *   mode     0 to 7:   mode   subsets   endpoint bits    index bits
 *                       0        3      RGB 4 + p-bit        3
 *                       1        2      RGB 6 + p-bit        3
 *                       2        3      RGB 5                2
 *                       3        2      RGB 7 + p-bit        2
 *                       4        1      RGB 5, A 6        2 and 3
 *                       5        1      RGB 7, A 8        2 and 2
 *                       6        1      RGBA 7 + p-bit       4
 *                       7        2      RGBA 5 + p-bit       2
 *
 * The encoder searches the mode's partitions, rotations and index selections, but never chooses the mode. Mode 6 is
 * the quickest; modes 1, 2, 3 and 7 take about ten times as long. To find the best block, try each:
 *
 *   uint32_t mode, error, least = UINT32_MAX;
 *   uint8_t trial[16];
 *   for (mode = 0; mode < 8 && least > 0; ++mode) {
 *     hoxiTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(tile, step, trial, &error, mode);
 *     if (error < least) {
 *       least = error;
 *       memcpy(block, trial, 16);
 *     }
 *   }
 *
 * A p-bit is the low bit of several components, and is set by their majority after the search. So even a flat tile may
 * not come back exactly, and in modes 6 and 7 an opaque tile can come back slightly translucent: flat red gets alpha
 * 254 and 251. Modes 0 to 3 are always opaque; keep to them where alpha must stay 255.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadStep if srcStep is 0; hoxStatusBadMode if mode is above 7.
 */
HoxStatus hoxiTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                         uint32_t* pErr, uint32_t mode);

#ifdef __cplusplus
}
#endif

#endif
