// Both directions against libyuv, held to SSSE3. It is less precise than we are, so it is only a yardstick.
#include <libyuv.h>
#include <omp.h>

#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/jpeg/color/conversion.h"

namespace hox::test::jpeg_color {
namespace {

// Both sides divide by 16, so steps of 8 or 16 pixels tile the region exactly and planes halved
// either way lose no row or column.
constexpr HoxRoiSize kRegion = {512, 128};

// The photograph's top left corner in some format. No kernel's speed depends on what the channels mean.
struct Picture : BufferArguments {
  Picture(const Format& format, HoxRoiSize size) : buffers(format.makeBuffers(size)) {
    const Image<uint8_t>& photograph = benchmarkPicture();
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x)
        format.write(buffers, x, y, {photograph.at(x, y, 0), photograph.at(x, y, 1), photograph.at(x, y, 2)});
    }
    // A base is built before the members, so its pointers and steps can be filled in only now that
    // the buffers exist.
    BufferArguments::operator=(BufferArguments(buffers));
  }

  Buffers buffers;
};

// One of libyuv's conversions, and the share of its rate that we aim for.
struct Yardstick {
  const char* name;
  Format from, to;
  double target;
  // The wrappers below convert kRegion whatever the pictures' own size, so both must be at least
  // that large.
  std::function<void(const Picture& src, const Picture& dst)> convert;
};

template <class Function>
auto toPlanes(Function function) {
  return [=](const Picture& src, const Picture& dst) {
    function(src.pointers[0], src.steps[0], dst.pointers[0], dst.steps[0], dst.pointers[1], dst.steps[1],
             dst.pointers[2], dst.steps[2], kRegion.width, kRegion.height);
  };
}

// The reverse: three planes in, one packed picture out. The matrix is named because JPEG uses the
// full range of 0 to 255, unlike the video range behind libyuv's plain I420ToRGB24.
template <class Function>
auto toPixels(Function function) {
  return [=](const Picture& src, const Picture& dst) {
    function(src.pointers[0], src.steps[0], src.pointers[1], src.steps[1], src.pointers[2], src.steps[2],
             dst.pointers[0], dst.steps[0], &libyuv::kYuvJPEGConstants, kRegion.width, kRegion.height);
  };
}

void toLuma(const Picture& src, const Picture& dst) {
  libyuv::RGB24ToJ400(src.pointers[0], src.steps[0], dst.pointers[0], dst.steps[0], kRegion.width, kRegion.height);
}

// libyuv names packed formats by the little-endian word, so its RGB24 lies in memory as B, G, R
// and its ARGB as B, G, R, A; hence kBgr24 and kBgr32. k411 halves both width and height, which
// libyuv calls 420. A target of 1.3 asks for 1.3 times the peer's rate.
const Yardstick kTwins[] = {
    {"RGB24ToJ400", kBgr24, planes(1), 0.65, toLuma},
    {"RGB24ToJ420", kBgr24, planes(3, k411), 0.78, toPlanes(libyuv::RGB24ToJ420)},
    {"ARGBToJ420", kBgr32, planes(3, k411), 0.6, toPlanes(libyuv::ARGBToJ420)},
    {"ARGBToJ422", kBgr32, planes(3, k422), 0.68, toPlanes(libyuv::ARGBToJ422)},
    {"I444ToRGB24Matrix", planes(3), kBgr24, 0.6, toPixels(libyuv::I444ToRGB24Matrix)},
    {"I444ToARGBMatrix", planes(3), kBgr32, 0.77, toPixels(libyuv::I444ToARGBMatrix)},
    {"I422ToRGB24Matrix", planes(3, k422), kBgr24, 1.0, toPixels(libyuv::I422ToRGB24Matrix)},
    {"I422ToARGBMatrix", planes(3, k422), kBgr32, 1.0, toPixels(libyuv::I422ToARGBMatrix)},
    {"I420ToRGB24Matrix", planes(3, k411), kBgr24, 1.3, toPixels(libyuv::I420ToRGB24Matrix)},
    {"I420ToARGBMatrix", planes(3, k411), kBgr32, 1.3, toPixels(libyuv::I420ToARGBMatrix)},
};

// The same peer as in the table, at a lower target. What it converts need not resemble our side,
// as the two are compared by their pixel rates alone.
const Yardstick kForAllOthers = {"I444ToRGB24Matrix", planes(3), kBgr24, 0.5, toPixels(libyuv::I444ToRGB24Matrix)};

const Yardstick& yardstickOf(const Conversion& conversion) {
  const auto alike = [](const Format& a, const Format& b) {
    return a.storage == b.storage && a.channels == b.channels && a.sampling.width == b.sampling.width &&
           a.sampling.height == b.sampling.height && a.inks == b.inks;
  };
  // Direction counts: three k411 planes to kBgr24 find I420ToRGB24Matrix at 1.3, while the way
  // back finds RGB24ToJ420 at 0.78.
  for (const Yardstick& twin : kTwins) {
    if (alike(twin.from, conversion.from) && alike(twin.to, conversion.to)) return twin;
  }
  return kForAllOthers;
}

void raceAgainst(Race& race, const Yardstick& yardstick, const Race::Turn& ours) {
  using namespace libyuv;
  // The mask is global to libyuv and stays in force after the race. Without it libyuv would choose
  // AVX2 or better where the machine has it.
  MaskCpuFlags(kCpuInitialized | kCpuHasX86 | kCpuHasSSE2 | kCpuHasSSSE3);
  const Picture src(yardstick.from, kRegion), dst(yardstick.to, kRegion);
  race.run({.peer = yardstick.name, .target = yardstick.target, .items = pixelsOf(kRegion)}, ours,
           [&] { yardstick.convert(src, dst); });
}

// As in a codec, one set of blocks serves every MCU of the region.
void raceMcus(Race& race, const Conversion& conversion, int misalignment) {
  const bool fromBlocks = conversion.from.storage == Format::kBlocks;
  const Picture pixels(fromBlocks ? conversion.to : conversion.from, kRegion);
  // More than a 16 x 16 MCU needs, so that the first pointer can be shifted by 8 bytes and stay
  // inside.
  Buffers roomy = (fromBlocks ? conversion.from : conversion.to).makeBuffers({32, 16});
  BufferArguments blocks(roomy);
  blocks.pointers[0] += misalignment;
  const HoxRoiSize unit = conversion.unit();
  const int unitBytes = unit.width * pixels.buffers[0].channels;
  raceAgainst(race, kForAllOthers, [&] {
    // Copies just the pointers and steps, afresh in each turn, so the walk below starts at the top
    // left again.
    BufferArguments mcu = pixels;
    // References, so that a conversion sees mcu.pointers[0] as it moves. The block side stays put.
    const BufferArguments &src = fromBlocks ? blocks : mcu, &dst = fromBlocks ? mcu : blocks;
    for (int y = 0; y < kRegion.height; y += unit.height) {
      mcu.pointers[0] = pixels.pointers[0] + y * pixels.steps[0];
      for (int x = 0; x < kRegion.width; x += unit.width, mcu.pointers[0] += unitBytes)
        convert(conversion, src, dst, unit);
    }
  });
}

// The whole photograph on eight threads against one. This needs an idle machine.
void raceThreads(Race& race, const Race::Turn& turn) {
  const auto onThreads = [&](int count) {
    return [&turn, count] {
      // Set within each turn, because the count persists and the two sides share it.
      omp_set_num_threads(count);
      turn();
    };
  };
  race.run({.peer = "one thread", .target = 4, .items = pixelsOf(benchmarkPicture().size())}, onThreads(8),
           onThreads(1));
}

using Rows = std::vector<BenchmarkRow>;

void addConversion(Rows& rows, const Conversion& conversion) {
  const std::string name = conversion.name;
  if (conversion.isMcu()) {
    rows.emplace_back(name, [=](Race& race) { raceMcus(race, conversion, 0); });
    if (conversion.other) rows.emplace_back(name + "_unaligned", [=](Race& race) { raceMcus(race, conversion, 8); });
    return;
  }
  rows.emplace_back(name, [=](Race& race) {
    const Picture src(conversion.from, kRegion), dst(conversion.to, kRegion);
    raceAgainst(race, yardstickOf(conversion), [&] { convert(conversion, src, dst, kRegion); });
  });
  if (!(conversion.traits & Conversion::kParallel)) return;
  rows.emplace_back(name + "_threads", [=](Race& race) {
    const HoxRoiSize size = benchmarkPicture().size();
    const Picture src(conversion.from, size), dst(conversion.to, size);
    raceThreads(race, [&] { convert(conversion, src, dst, size); });
  });
}

// The filters are rated by the pixels of their full-size side. Both planes are of that size, with room for a border.
struct FilterPlanes {
  // Three spare rows: one above the region, one below, and one more because source() starts 16
  // bytes in, so that a row of full width ends 16 bytes into the next. At 128 rows, source(128)
  // starts in row 129 and ends in row 130, the last of 131.
  explicit FilterPlanes(HoxRoiSize size) : src({size.width, size.height + 3}), dst(size) {}

  const uint8_t* source(int y) const { return src.row(1 + y) + 16; }

  Image<uint8_t> src, dst;
};

HoxRoiSize shrunk(HoxRoiSize size, HoxRoiSize sampling) {
  return {size.width / sampling.width, size.height / sampling.height};
}

template <class Filter>
void addRegionFilter(Rows& rows, const std::string& name, Filter filter, HoxRoiSize from, HoxRoiSize to,
                     bool parallel) {
  const auto apply = [=](FilterPlanes& planes) {
    const HoxRoiSize size = planes.dst.size();
    // Both steps are the full width, even on the shrunk side, which thus fills just the left part
    // of its plane.
    filter(planes.source(0), size.width, shrunk(size, from), planes.dst.row(0), size.width, shrunk(size, to));
  };
  rows.emplace_back(name, [=](Race& race) {
    FilterPlanes planes(kRegion);
    raceAgainst(race, kForAllOthers, [&] { apply(planes); });
  });
  if (!parallel) return;
  rows.emplace_back(name + "_threads", [=](Race& race) {
    FilterPlanes planes(benchmarkPicture().size());
    raceThreads(race, [&] { apply(planes); });
  });
}

template <class... Parameters>
void addRowFilter(Rows& rows, const std::string& name, HoxStatus (*filter)(Parameters...), HoxRoiSize from,
                  HoxRoiSize to) {
  rows.emplace_back(name, [=](Race& race) {
    FilterPlanes planes(kRegion);
    // Row filters take the source's width but run once for each row of output: H2V2 down reads 512
    // samples across and makes 64 rows.
    const int32_t srcWidth = shrunk(kRegion, from).width, height = shrunk(kRegion, to).height;
    raceAgainst(race, kForAllOthers, [&] {
      // The source moves down one row for each output row, whatever the vertical ratio. At y = 127
      // the row after it is the spare one below.
      for (int y = 0; y < height; ++y) {
        // Three parameters mean one source row, four mean two. The branch is settled at compile
        // time, as the other call would not compile.
        if constexpr (sizeof...(Parameters) == 3) {
          filter(planes.source(y), srcWidth, planes.dst.row(y));
        } else {
          filter(planes.source(y), planes.source(y + 1), srcWidth, planes.dst.row(y));
        }
      }
    });
  });
}

Rows allRows() {
  Rows rows;
  for (const Conversion& conversion : allConversions()) addConversion(rows, conversion);
  addRegionFilter(rows, NAMED(hoxiSampleDownH2V1_JPEG_8u_C1R), k444, k422, /*parallel=*/true);
  addRegionFilter(rows, NAMED(hoxiSampleDownH2V2_JPEG_8u_C1R), k444, k411, /*parallel=*/true);
  addRegionFilter(rows, NAMED(hoxiSampleUpH2V1_JPEG_8u_C1R), k422, k444, /*parallel=*/false);
  addRegionFilter(rows, NAMED(hoxiSampleUpH2V2_JPEG_8u_C1R), k411, k444, /*parallel=*/true);
  addRowFilter(rows, NAMED(hoxiSampleDownRowH2V1_Box_JPEG_8u_C1), k444, k422);
  addRowFilter(rows, NAMED(hoxiSampleDownRowH2V2_Box_JPEG_8u_C1), k444, k411);
  addRowFilter(rows, NAMED(hoxiSampleUpRowH2V1_Triangle_JPEG_8u_C1), k422, k444);
  addRowFilter(rows, NAMED(hoxiSampleUpRowH2V2_Triangle_JPEG_8u_C1), k411, k444);
  return rows;
}

// Runs allRows() during static initialisation. That merely lists the rows; their pictures are made
// when a race starts.
const BenchmarkRows rows = {"jpeg_color", allRows()};

}  // namespace
}  // namespace hox::test::jpeg_color
