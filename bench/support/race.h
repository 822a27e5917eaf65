// A benchmark is a race: our code and a peer's do the same work by turns, and the best time of each counts.
//
//   const Benchmark pack("tiff/pack", [](Race& race) {
//     ... prepare the data ...
//     race.run({.peer = "libtiff", .target = 1.5, .items = pixels}, [&] { ours }, [&] { the peer's });
//   });
#pragma once

#include <functional>
#include <string>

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

  explicit Race(benchmark::State& state) : state_(state) {}

  void run(const Terms& terms, const Turn& ours, const Turn& peer);

  // The peer is one memcpy of this many bytes.
  void runAgainstMemcpy(Terms terms, size_t bytes, const Turn& ours);

 private:
  benchmark::State& state_;
};

// Registers a row of the table. `body` runs only if the name passes the filter.
struct Benchmark {
  Benchmark(const std::string& name, std::function<void(Race&)> body);
};

// For notes: "38.0 dB".
std::string decibels(double value);

}  // namespace hox::test
