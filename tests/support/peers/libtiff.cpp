/*
 * Lets libtiff read and write a byte vector through client callbacks. The constructor opens the
 * file for writing and sets its tags, one of the write methods stores strip 0, and the first read
 * closes the handle and reopens the same bytes for reading. The callbacks share the File, whose
 * position plays the part of a file offset.
 */
#include "tests/support/peers/libtiff.h"

#include <fcntl.h>
#include <tiffio.h>

#include <algorithm>
#include <stdexcept>

namespace hox::test {
namespace {

MemoryTiff::File& fileOf(thandle_t handle) { return *static_cast<MemoryTiff::File*>(handle); }

tmsize_t readFile(thandle_t handle, void* to, tmsize_t wanted) {
  // Binds references to the members in the order File declares them, so that advancing `position`
  // moves the file itself.
  auto& [bytes, position] = fileOf(handle);
  // Near the end the read is short: with 10 bytes left, a request for 16 returns 10.
  const size_t count = std::min(size_t(wanted), bytes.size() - position);
  std::copy_n(bytes.data() + position, count, static_cast<uint8_t*>(to));
  position += count;
  return tmsize_t(count);
}

tmsize_t writeFile(thandle_t handle, void* from, tmsize_t count) {
  auto& [bytes, position] = fileOf(handle);
  // Grows only when the write passes the end. Overwriting earlier bytes, as when libtiff fills in
  // a directory offset, keeps the length.
  bytes.resize(std::max(bytes.size(), position + count));
  std::copy_n(static_cast<const uint8_t*>(from), count, bytes.data() + position);
  position += count;
  return count;
}

toff_t seekFile(thandle_t handle, toff_t offset, int whence) {
  auto& [bytes, position] = fileOf(handle);
  return position = offset + (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position : bytes.size());
}

toff_t sizeOfFile(thandle_t handle) { return fileOf(handle).bytes.size(); }

// Hands libtiff the vector's own memory, which stays put only while nothing resizes it. Returning
// 1 reports that the mapping succeeded.
int mapFile(thandle_t handle, void** base, toff_t* size) {
  *base = fileOf(handle).bytes.data();
  *size = sizeOfFile(handle);
  return 1;
}

// Neither has anything to release, since the bytes belong to the MemoryTiff.
void unmapFile(thandle_t, void*, toff_t) {}
int closeFile(thandle_t) { return 0; }

// libtiff returns -1 on failure, which differs from the wanted count just as a short transfer
// does.
void expectCount(tmsize_t done, size_t wanted) {
  if (done != tmsize_t(wanted)) throw std::runtime_error("libtiff failed on a strip");
}

}  // namespace

MemoryTiff::MemoryTiff(HoxRoiSize size) {
  open("w");
  TIFFSetField(handle_, TIFFTAG_IMAGEWIDTH, size.width);
  TIFFSetField(handle_, TIFFTAG_IMAGELENGTH, size.height);
  // One strip spans the full height, which is why strip 0 is the whole image below.
  TIFFSetField(handle_, TIFFTAG_ROWSPERSTRIP, size.height);
  TIFFSetField(handle_, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(handle_, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(handle_, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(handle_, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
}

MemoryTiff::~MemoryTiff() { TIFFClose(handle_); }

void MemoryTiff::writePixels(const Image<uint8_t>& image) {
  const size_t count = image.samples.size();
  expectCount(TIFFWriteEncodedStrip(handle_, 0, const_cast<uint8_t*>(image.row(0)), tmsize_t(count)), count);
}

void MemoryTiff::writeStrip(const Bytes& packed) {
  const size_t count = packed.size();
  // Raw writing bypasses the PackBits encoder, so `packed` must already be compressed.
  expectCount(TIFFWriteRawStrip(handle_, 0, const_cast<uint8_t*>(packed.data()), tmsize_t(count)), count);
}

void MemoryTiff::readPixels(Image<uint8_t>& image) {
  startReading();
  expectCount(TIFFReadEncodedStrip(handle_, 0, image.row(0), tmsize_t(image.samples.size())), image.samples.size());
}

Bytes MemoryTiff::readStrip() {
  startReading();
  Bytes packed(TIFFRawStripSize(handle_, 0));
  expectCount(TIFFReadRawStrip(handle_, 0, packed.data(), tmsize_t(packed.size())), packed.size());
  return packed;
}

void MemoryTiff::open(const char* mode) {
  // Only the position is reset; the bytes written earlier are what a reopening reads.
  file_.position = 0;
  handle_ =
      TIFFClientOpen("memory", mode, &file_, readFile, writeFile, seekFile, closeFile, sizeOfFile, mapFile, unmapFile);
  if (!handle_) throw std::runtime_error("libtiff cannot open the file");
}

void MemoryTiff::startReading() {
  // Later reads reuse the handle that the first one opened.
  if (TIFFGetMode(handle_) == O_RDONLY) return;
  // Closing writes the directory, without which the file could not be reopened.
  TIFFClose(handle_);
  open("r");
}

}  // namespace hox::test
