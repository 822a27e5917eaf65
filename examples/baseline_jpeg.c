/* A baseline JPEG codec in miniature: pixels -> YCbCr blocks -> DCT -> Huffman codes -> example.jpg, and back again.
 *
 *   baseline_jpeg [picture.ppm]      Without a binary PPM file, it draws a picture.
 *
 * The library does the arithmetic. The loops, the buffers and the file's markers are the caller's.
 */
#include <ctype.h>
#include <hoxj.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define OUTPUT "example.jpg"

enum { QUALITY = 85, MAX_SIDE = 65535, MAX_BLOCK_BYTES = 512 };
enum { DC, AC };

/* RGB pixels. The rows and columns are padded to whole MCUs of 16 x 16. */
typedef struct {
  int width, height, step;
  size_t mcusAcross, mcus;
  uint8_t* pixels;
} Picture;

/* Four blocks of Y, then Cb and Cr. malloc aligns them to 16 bytes, which the colour converters like. */
typedef int16_t Mcu[6][64];
static const int componentOf[6] = {0, 0, 0, 0, 1, 2};
static const int tableOf[6] = {0, 0, 0, 0, 1, 1};

/* What the file's header says: one set of tables for Y, and one for Cb and Cr. */
static struct {
  HoxQuantRawTable steps;
  HoxHuffmanBits bits[2];
  HoxHuffmanValues values[2];
} tables[2];

static void require(int condition, const char* subject, const char* complaint) {
  if (condition) return;
  fprintf(stderr, "%s: %s\n", subject, complaint);
  exit(EXIT_FAILURE);
}

#define CHECK(call) require((call) == hoxStatusOk, #call, "failed")

static void* resize(void* block, size_t bytes) {
  block = realloc(block, bytes);
  require(block != NULL, "baseline_jpeg", "out of memory");
  return block;
}

/* ---- Pictures ---- */

static Picture newPicture(int width, int height) {
  const int across = (width + 15) / 16, down = (height + 15) / 16;
  Picture picture = {width, height, across * 16 * 3, across, (size_t)across * down, NULL};
  picture.pixels = resize(NULL, picture.mcus * 16 * 16 * 3);
  return picture;
}

static uint8_t* pixelAt(Picture picture, size_t x, size_t y) { return picture.pixels + y * picture.step + x * 3; }

static uint8_t* mcuAt(Picture picture, size_t index) {
  return pixelAt(picture, index % picture.mcusAcross * 16, index / picture.mcusAcross * 16);
}

static Picture drawPicture(void) {
  const Picture picture = newPicture(500, 333);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t rgb[3] = {x / 2, 128 + 100 * cos(hypot(x - 250, y - 166) / 9), 255 - y * 3 / 4};
      memcpy(pixelAt(picture, x, y), rgb, 3);
    }
  }
  return picture;
}

/* A number of a PPM header, with the blank after it; 0 if there is none, or if it is above MAX_SIDE. */
static int readNumber(FILE* file) {
  int c = getc(file), number = 0;
  for (int inComment = 0; c != EOF && (inComment || c == '#' || isspace(c)); c = getc(file)) {
    inComment = c == '#' || (inComment && c != '\n');
  }
  for (; isdigit(c) && number <= MAX_SIDE; c = getc(file)) number = number * 10 + (c - '0');
  return isspace(c) && number <= MAX_SIDE ? number : 0;
}

static Picture readPicture(const char* path) {
  FILE* file = fopen(path, "rb");
  require(file != NULL, path, "cannot be opened");
  require(getc(file) == 'P' && getc(file) == '6', path, "is not a binary PPM file");
  const int width = readNumber(file), height = readNumber(file), white = readNumber(file);
  require(width && height && white, path, "needs a width, a height and a maximum of 1 to 65535");

  const Picture picture = newPicture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < 3 * width; ++i) {
      const int high = white > 255 ? getc(file) : 0, low = getc(file), sample = high * 256 + low;
      require(low != EOF && sample <= white, path, "ends too soon, or has a sample above its maximum");
      pixelAt(picture, 0, y)[i] = (uint8_t)((sample * 255 + white / 2) / white);
    }
  }
  fclose(file);
  return picture;
}

/* The converters read whole MCUs, so the last column and row are repeated. */
static void padEdges(Picture picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = picture.width; x % 16; ++x) memcpy(pixelAt(picture, x, y), pixelAt(picture, x - 1, y), 3);
  }
  for (int y = picture.height; y % 16; ++y) memcpy(pixelAt(picture, 0, y), pixelAt(picture, 0, y - 1), picture.step);
}

static double psnr(Picture a, Picture b) {
  double squaredError = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int i = 0; i < 3 * a.width; ++i) squaredError += pow(pixelAt(a, 0, y)[i] - pixelAt(b, 0, y)[i], 2);
  }
  return 10 * log10(255.0 * 255.0 * 3 * a.width * a.height / squaredError);
}

/* ---- Encoding ---- */

/* Pixels to quantised coefficients. The steps simply grow along the zigzag order. */
static void transform(Picture picture, Mcu* mcus) {
  HoxQuantFwdTable multipliers[2];
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < 64; ++k) tables[t].steps[k] = (uint8_t)(12 + (t + 2) * k);
    CHECK(hoxiQuantFwdRawTableInit_JPEG_8u(tables[t].steps, QUALITY));
    CHECK(hoxiQuantFwdTableInit_JPEG_8u16u(tables[t].steps, multipliers[t]));
  }
  for (size_t m = 0; m < picture.mcus; ++m) {
    int16_t* const components[3] = {mcus[m][0], mcus[m][4], mcus[m][5]};
    CHECK(hoxiRGBToYCbCr411LS_MCU_8u16s_C3P3R(mcuAt(picture, m), picture.step, components));
    for (int b = 0; b < 6; ++b) CHECK(hoxiDCTQuantFwd8x8_JPEG_16s_C1I(mcus[m][b], multipliers[tableOf[b]]));
  }
}

/* Counts the symbols that the blocks will need, and makes the best Huffman tables for them. */
static void fitHuffmanTables(Mcu* mcus, size_t count) {
  HoxHuffmanStatistics counts[2][2] = {{{0}}};
  int16_t lastDC[3] = {0};
  for (size_t m = 0; m < count; ++m) {
    for (int b = 0; b < 6; ++b) {
      const int t = tableOf[b];
      CHECK(hoxiGetHuffmanStatistics8x8_JPEG_16s_C1(mcus[m][b], counts[t][DC], counts[t][AC], &lastDC[componentOf[b]]));
    }
  }
  for (int t = 0; t < 2; ++t) {
    for (int kind = DC; kind <= AC; ++kind) {
      CHECK(hoxiEncodeHuffmanRawTableInit_JPEG_8u(counts[t][kind], tables[t].bits[kind], tables[t].values[kind]));
    }
  }
}

typedef struct {
  uint8_t* bytes;
  int32_t length;
} Scan;

static Scan encode(Mcu* mcus, size_t count) {
  HoxEncodeHuffmanSpec* specs[2][2];
  HoxEncodeHuffmanState* state;
  for (int t = 0; t < 2; ++t) {
    for (int kind = DC; kind <= AC; ++kind) {
      CHECK(hoxiEncodeHuffmanSpecInitAlloc_JPEG_8u(tables[t].bits[kind], tables[t].values[kind], &specs[t][kind]));
    }
  }
  CHECK(hoxiEncodeHuffmanStateInitAlloc_JPEG_8u(&state));

  Scan scan = {NULL, 0};
  int32_t room = 0;
  int16_t lastDC[3] = {0};
  for (size_t m = 0; m < count; ++m) {
    if (room - scan.length < 7 * MAX_BLOCK_BYTES) { /* Six blocks and the flush. */
      require(room < INT32_MAX / 2, OUTPUT, "would be too large");
      room = room ? 2 * room : 7 * MAX_BLOCK_BYTES;
      scan.bytes = resize(scan.bytes, room);
    }
    for (int b = 0; b < 6; ++b) {
      CHECK(hoxiEncodeHuffman8x8_JPEG_16s1u_C1(mcus[m][b], scan.bytes, room, &scan.length, &lastDC[componentOf[b]],
                                               specs[tableOf[b]][DC], specs[tableOf[b]][AC], state, 0));
    }
  }
  CHECK(hoxiEncodeHuffman8x8_JPEG_16s1u_C1(NULL, scan.bytes, room, &scan.length, NULL, NULL, NULL, state, 1));

  for (int i = 0; i < 4; ++i) hoxiEncodeHuffmanSpecFree_JPEG_8u(specs[i / 2][i % 2]);
  hoxiEncodeHuffmanStateFree_JPEG_8u(state);
  return scan;
}

/* Starts a marker segment whose contents are `first` and `more` further bytes. */
static void startSegment(FILE* file, int marker, int first, int more) {
  const uint8_t start[] = {0xFF, marker, (3 + more) >> 8, (3 + more) & 255, first};
  fwrite(start, 1, sizeof start, file);
}

/* Returns the size of the file. */
static long writeFile(Picture picture, Scan scan) {
  const int w = picture.width, h = picture.height;
  const uint8_t frame[] = {h >> 8, h & 255, w >> 8, w & 255, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  const uint8_t scanHeader[] = {1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
  FILE* file = fopen(OUTPUT, "wb");
  require(file != NULL, OUTPUT, "cannot be created");

  fwrite("\xFF\xD8\xFF\xE0\0\x10JFIF\0\1\1\0\0\1\0\1\0\0", 1, 20, file); /* SOI, APP0 */
  for (int t = 0; t < 2; ++t) {
    startSegment(file, 0xDB, t, 64); /* DQT */
    fwrite(tables[t].steps, 1, 64, file);
    for (int kind = DC; kind <= AC; ++kind) {
      int codes = 0;
      for (int i = 0; i < 16; ++i) codes += tables[t].bits[kind][i];
      startSegment(file, 0xC4, kind << 4 | t, 16 + codes); /* DHT */
      fwrite(tables[t].bits[kind], 1, 16, file);
      fwrite(tables[t].values[kind], 1, codes, file);
    }
  }
  startSegment(file, 0xC0, 8, sizeof frame); /* SOF0: the size, and each component's sampling and steps */
  fwrite(frame, 1, sizeof frame, file);
  startSegment(file, 0xDA, 3, sizeof scanHeader); /* SOS: each component's Huffman tables */
  fwrite(scanHeader, 1, sizeof scanHeader, file);
  fwrite(scan.bytes, 1, scan.length, file);
  fwrite("\xFF\xD9", 1, 2, file); /* EOI */

  const long size = ftell(file);
  require(!ferror(file) && fclose(file) == 0, OUTPUT, "cannot be written");
  return size;
}

/* ---- Decoding ---- */

static void decode(Scan scan, Picture picture) {
  HoxQuantInvTable steps[2];
  HoxDecodeHuffmanSpec* specs[2][2];
  HoxDecodeHuffmanState* state;
  for (int t = 0; t < 2; ++t) {
    CHECK(hoxiQuantInvTableInit_JPEG_8u16u(tables[t].steps, steps[t]));
    for (int kind = DC; kind <= AC; ++kind) {
      CHECK(hoxiDecodeHuffmanSpecInitAlloc_JPEG_8u(tables[t].bits[kind], tables[t].values[kind], &specs[t][kind]));
    }
  }
  CHECK(hoxiDecodeHuffmanStateInitAlloc_JPEG_8u(&state));

  int16_t(*blocks)[64] = resize(NULL, sizeof(Mcu));
  const int16_t* const components[3] = {blocks[0], blocks[4], blocks[5]};
  int32_t position = 0, marker = 0;
  int16_t lastDC[3] = {0};
  for (size_t m = 0; m < picture.mcus; ++m) {
    for (int b = 0; b < 6; ++b) {
      const int t = tableOf[b];
      CHECK(hoxiDecodeHuffman8x8_JPEG_1u16s_C1(scan.bytes, scan.length, &position, blocks[b], &lastDC[componentOf[b]],
                                               &marker, specs[t][DC], specs[t][AC], state));
      CHECK(hoxiDCTQuantInv8x8_JPEG_16s_C1I(blocks[b], steps[t]));
    }
    CHECK(hoxiYCbCr411ToRGBLS_MCU_16s8u_P3C3R(components, mcuAt(picture, m), picture.step));
  }

  for (int i = 0; i < 4; ++i) hoxiDecodeHuffmanSpecFree_JPEG_8u(specs[i / 2][i % 2]);
  hoxiDecodeHuffmanStateFree_JPEG_8u(state);
  free(blocks);
}

int main(int argc, char** argv) {
  require(argc <= 2, "usage", "baseline_jpeg [picture.ppm]");
  const Picture original = argc == 2 ? readPicture(argv[1]) : drawPicture();
  padEdges(original);

  Mcu* mcus = resize(NULL, original.mcus * sizeof(Mcu));
  transform(original, mcus);
  fitHuffmanTables(mcus, original.mcus);
  const Scan scan = encode(mcus, original.mcus);
  const long size = writeFile(original, scan);

  const Picture decoded = newPicture(original.width, original.height);
  decode(scan, decoded);
  printf("%s: %d x %d pixels, %ld bytes, PSNR %.2f dB\n", OUTPUT, original.width, original.height, size,
         psnr(original, decoded));

  free(decoded.pixels);
  free(scan.bytes);
  free(mcus);
  free(original.pixels);
  return EXIT_SUCCESS;
}
