/*
 * Calls TurboJPEG through a privately loaded copy of the library, looking up each function by name
 * when it is needed. The constructor fixes the copy's instruction set and creates one compressor
 * and one decompressor, which later calls reuse.
 */
#include "tests/support/peers/turbojpeg.h"

#include <dlfcn.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <stdexcept>

// One of TurboJPEG's functions, in our own copy of it.
#define IN_COPY(function) reinterpret_cast<decltype(&function)>(dlsym(library_, #function))

namespace hox::test {

// TurboJPEG chooses its instructions once, by the environment at its first use, so each object loads its own copy.
TurboJpeg::TurboJpeg(Instructions instructions) {
  // Only "1" forces SSE2; "0" leaves the choice to detection.
  setenv("JSIMD_FORCESSE2", instructions == kSse2 ? "1" : "0", 1);
  // A new namespace gives a separate copy with its own static state, even if the library is
  // already loaded.
  library_ = dlmopen(LM_ID_NEWLM, "libturbojpeg.so.0", RTLD_NOW);
  if (!library_) throw std::runtime_error(dlerror());
  compressor_ = IN_COPY(tjInitCompress)();
  decompressor_ = IN_COPY(tjInitDecompress)();
  // A throwaway picture triggers the choice while the variable is still set.
  compress(Image<uint8_t>({16, 16}, 3), 50);
  unsetenv("JSIMD_FORCESSE2");
}

TurboJpeg::~TurboJpeg() {
  // The handles go first, as their code lives in the library.
  IN_COPY(tjDestroy)(compressor_);
  IN_COPY(tjDestroy)(decompressor_);
  dlclose(library_);
}

std::span<const uint8_t> TurboJpeg::compress(const Image<uint8_t>& pixels, int quality) {
  // The worst-case size, so TJFLAG_NOREALLOC always leaves enough room. The call then replaces
  // `length` with the bytes used.
  unsigned long length = IN_COPY(tjBufSize)(pixels.width, pixels.height, TJSAMP_420);
  file_.resize(length);
  uint8_t* file = file_.data();
  if (IN_COPY(tjCompress2)(compressor_, pixels.row(0), pixels.width, pixels.step(), pixels.height, TJPF_RGB, &file,
                           &length, TJSAMP_420, quality, TJFLAG_ACCURATEDCT | TJFLAG_NOREALLOC))
    throw std::runtime_error(IN_COPY(tjGetErrorStr2)(compressor_));
  return {file, length};
}

void TurboJpeg::decompress(std::span<const uint8_t> file, Image<uint8_t>& pixels) {
  if (IN_COPY(tjDecompress2)(decompressor_, file.data(), file.size(), pixels.row(0), pixels.width, pixels.step(),
                             pixels.height, TJPF_RGB, TJFLAG_ACCURATEDCT | TJFLAG_FASTUPSAMPLE))
    throw std::runtime_error(IN_COPY(tjGetErrorStr2)(decompressor_));
}

}  // namespace hox::test
