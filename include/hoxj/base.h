/* Statuses, sizes and the version record. Include <hoxj.h> rather than this file. */
#ifndef HOXJ_BASE_H
#define HOXJ_BASE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0 is success and a negative value an error. A positive value is a warning: the work was done, with a reservation. */
typedef int32_t HoxStatus;

enum {
  hoxStatusOk = 0,

  hoxStatusDivideByZero = 6, /* A divisor was 0; every result was still written. */
  hoxStatusOddSize = 35,     /* A sub-sampling converter left the odd last column or row unwritten. */

  hoxStatusBadCoefficientIndex = -2,   /* JPEG: a run in the coded data leads far beyond the block. */
  hoxStatusBadArgument = -5,           /* A value lies outside its allowed range. */
  hoxStatusBadSize = -6,               /* A width, height, length or count is not allowed. */
  hoxStatusOutOfRange = -7,            /* JPEG XR: a value cannot be coded, or a selector is unknown. */
  hoxStatusNullPointer = -8,           /* A pointer is null, or a Huffman object could not be allocated. */
  hoxStatusNoMemory = -9,              /* JPEG 2000: a state could not be allocated. */
  hoxStatusBadStep = -14,              /* A row step is not allowed. */
  hoxStatusStateMismatch = -17,        /* JPEG 2000: the object is not a state of the expected type. */
  hoxStatusBufferExhausted = -62,      /* JPEG: the coded data, or the room for it, has run out. */
  hoxStatusHuffmanDataError = -63,     /* JPEG: the bits match no code, or a value cannot be coded. */
  hoxStatusBadHuffmanTable = -64,      /* JPEG: a table is inconsistent, or lacks a code that is needed. */
  hoxStatusCodeBlockDataError = -112,  /* JPEG 2000: the coded data is inconsistent. */
  hoxStatusBadPassIndex = -113,        /* JPEG 2000: the code-block has no such pass. */
  hoxStatusTiffBufferExhausted = -124, /* TIFF: the coded data, or the room for it, ended before the row. */
  hoxStatusNotAttached = -180,         /* JPEG 2000: the decoder was never attached to a code-block. */
  hoxStatusBadMode = -9999             /* BC7: the mode is not one of 0..7. */
};

/* The size of a region in pixels; of the full-resolution image where chroma is sub-sampled. */
typedef struct HoxRoiSize {
  int32_t width;
  int32_t height;
} HoxRoiSize;

typedef struct HoxVersionRecord {
  int32_t versionMajor;
  int32_t versionMinor;
  int32_t buildMajor;
  int32_t buildNumber;
  char targetCode[4];      /* The processor family that the library is built for, padded with NULs. */
  const char* fileName;    /* A fixed text that identifies the release; not a path to load. */
  const char* versionText; /* Version and build as text. */
  const char* buildDate;   /* "Mmm dd yyyy", fixed for the release. */
} HoxVersionRecord;

/* Returns the library's static, read-only version record: the same address on every call. Cannot fail. */
const HoxVersionRecord* hoxjGetLibVersion(void);

#ifdef __cplusplus
}
#endif

#endif
