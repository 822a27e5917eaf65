// A benchmark is a race: our code and a peer's do the same work by turns, and the best time of each counts.
//
//   void racePacking(Race& race) {
//     ... prepare the data ...
//     race.run({.peer = "libtiff", .target = 1.5, .items = pixels}, [&] { ours }, [&] { the peer's });
//   }
//
//   const BenchmarkRows rows = {"tiff", {{"pack", racePacking}, ...}};
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace hox::test {

struct Terms {
  std::string peer = "";
  double target = 0;  // The least ratio of our rate to the peer's that we aim for, or 0.
  size_t items = 0;   // What one turn processes.
  std::string unit = "pixel";
  std::string note = "";
};

class Race {
 public:
  using Turn = std::function<void()>;
  using Body = std::function<void(Race&)>;

  explicit Race(benchmark::State& state) : state_(state) {}

  void run(const Terms& terms, const Turn& ours, const Turn& peer);

  // The peer is one memcpy of this many bytes.
  void runAgainstMemcpy(Terms terms, size_t bytes, const Turn& ours);

 private:
  benchmark::State& state_;
};

// The name is lower-case words with underscores, the operation first, or that of an export.
struct BenchmarkRow {
  BenchmarkRow(const std::string& name, const Race::Body& body) : name(name), body(body) {}

  std::string name;
  Race::Body body;
};

// Adds a family's rows to the table, as <family>/<name>. A body runs only if that passes the filter.
struct BenchmarkRows {
  BenchmarkRows(const std::string& family, const std::vector<BenchmarkRow>& rows);
};

// For notes: "38.0 dB".
std::string decibels(double value);

}  // namespace hox::test
