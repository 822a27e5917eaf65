/* hoxj: image-compression primitives for x86-64. Include this header only; it is valid C99 and C++.
 *
 * Names read  hoxi + operation [+ _variant] + _codec + _types + _layout.
 *   types   8u, 16u, 16s, 32s, 32f are samples and 1u is a bit stream; of two, the source comes first.
 *   layout  Cn is n interleaved channels and Pn is n planes; of two, the source comes first.
 *           R marks a region with steps, I an operation in place.
 *
 * Unless a function says otherwise:
 *   - A step is the distance between the starts of two rows, in bytes, whatever the sample type.
 *   - Samples may lie at any address, and sources and destinations must not overlap.
 *   - Nothing outside the described buffers is read or written, the padding between rows included.
 *   - "Errors" lists the checks in the order in which they are made. The first that fails is the result, and nothing
 *     has been written. Success is hoxStatusOk.
 *
 * The caller owns every buffer and object; only the InitAlloc functions allocate. The library has no global state:
 * calls on distinct data may run at the same time, but one state object must not serve two calls at once.
 *
 * A function marked "Parallel" splits a region over OpenMP threads, as many as omp_get_max_threads() reports, when
 * width x height exceeds 8192. That product is formed in 32 bits and wraps: a region of 2^26 x 64 pixels runs on the
 * calling thread alone. The results do not depend on the number of threads.
 */
#ifndef HOXJ_H
#define HOXJ_H

#include "hoxj/base.h"
#include "hoxj/jpeg2000_codeblock.h"
#include "hoxj/jpeg2000_component.h"
#include "hoxj/jpeg2000_wavelet.h"
#include "hoxj/jpeg_forward_color.h"
#include "hoxj/jpeg_huffman.h"
#include "hoxj/jpeg_inverse_color.h"
#include "hoxj/jpeg_lossless.h"
#include "hoxj/jpeg_transform.h"
#include "hoxj/jpegxr_coding.h"
#include "hoxj/jpegxr_transform.h"
#include "hoxj/texture.h"
#include "hoxj/texture_bc7_encoder.h"
#include "hoxj/tiff.h"

#endif
