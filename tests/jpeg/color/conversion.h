// A colour converter as a row of a table: how to call it, what it reads and writes, and the formulas that it follows.
#pragma once

#include <functional>
#include <string>

#include "tests/jpeg/color/formats.h"

namespace hox::test::jpeg_color {

// A source pixel, and the sums over the `count` pixels that share its chroma in the destination.
struct Neighbourhood {
  Color pixel, sums;
  int count;
};

using Formula = Color (*)(const Neighbourhood&);

// Calls any of the converters with the same arguments. It takes what it needs from the arrays of buffers and steps.
class AnyConverter {
 public:
  using Pointers = uint8_t* const*;
  using Steps = const int32_t*;

  template <class Src, class SrcStep, class Dst, class DstStep, class... Alpha>
  AnyConverter(HoxStatus (*function)(Src, SrcStep, Dst, DstStep, HoxRoiSize, Alpha...))
      : call_([=](Pointers src, Steps srcSteps, Pointers dst, Steps dstSteps, HoxRoiSize size) {
          return function(pass<Src>(src), pass<SrcStep>(srcSteps), pass<Dst>(dst), pass<DstStep>(dstSteps), size,
                          Alpha(kAlpha)...);
        }) {}

  template <class Src, class Dst>
  AnyConverter(HoxStatus (*function)(Src, int32_t, Dst))
      : call_([=](Pointers src, Steps srcSteps, Pointers dst, Steps, HoxRoiSize) {
          return function(pass<Src>(src), srcSteps[0], pass<Dst>(dst));
        }) {}

  template <class Src, class Dst>
  AnyConverter(HoxStatus (*function)(Src, Dst, int32_t))
      : call_([=](Pointers src, Steps, Pointers dst, Steps dstSteps, HoxRoiSize) {
          return function(pass<Src>(src), pass<Dst>(dst), dstSteps[0]);
        }) {}

  HoxStatus operator()(Pointers src, Steps srcSteps, Pointers dst, Steps dstSteps, HoxRoiSize size) const {
    return call_(src, srcSteps, dst, dstSteps, size);
  }

 private:
  template <class Parameter>
  static Parameter pass(Pointers buffers) {
    if constexpr (std::is_pointer_v<std::remove_pointer_t<Parameter>>) return reinterpret_cast<Parameter>(buffers);
    return buffers ? reinterpret_cast<Parameter>(buffers[0]) : nullptr;
  }

  template <class Parameter>
  static Parameter pass(Steps steps) {
    if constexpr (std::is_pointer_v<Parameter>) {
      return steps;
    } else {
      return steps[0];
    }
  }

  std::function<HoxStatus(Pointers, Steps, Pointers, Steps, HoxRoiSize)> call_;
};

struct Conversion {
  enum Trait { kPlain, kParallel = 1, kAnySteps = 2 };

  const char* name;
  AnyConverter call;
  Format from, to;
  Formula usual;
  // A region's columns from the last multiple of `rule` on take the other formula. So does all of an MCU if one of
  // the block pointers whose bits are set in `rule` is not aligned.
  Formula other = nullptr;
  int rule = 0;
  int traits = kPlain;

  bool isMcu() const { return from.storage == Format::kBlocks || to.storage == Format::kBlocks; }

  // The pixels that are converted only together: those of an MCU, or those that share a sample of a chroma plane.
  HoxRoiSize unit() const {
    const HoxRoiSize sampling = from.sampling.width > 1 ? from.sampling : to.sampling;
    if (isMcu()) return {8 * sampling.width, 8 * sampling.height};
    return from.storage == Format::kPairs ? k444 : sampling;
  }
};

#define NAMED(function) #function, function

std::vector<Conversion> forwardConversions();
std::vector<Conversion> inverseConversions();

inline std::vector<Conversion> allConversions() {
  std::vector<Conversion> all = forwardConversions();
  for (const Conversion& conversion : inverseConversions()) all.push_back(conversion);
  return all;
}

// Buffers as a converter takes them.
struct BufferArguments {
  std::array<uint8_t*, 4> pointers = {};
  std::array<int32_t, 4> steps = {};

  BufferArguments() = default;
  explicit BufferArguments(Buffers& buffers) {
    for (size_t i = 0; i < buffers.size(); ++i) {
      pointers[i] = buffers[i].row(0);
      steps[i] = buffers[i].step();
    }
  }
};

inline HoxStatus convert(const Conversion& conversion, const BufferArguments& src, const BufferArguments& dst,
                         HoxRoiSize size) {
  return conversion.call(src.pointers.data(), src.steps.data(), dst.pointers.data(), dst.steps.data(), size);
}

}  // namespace hox::test::jpeg_color
