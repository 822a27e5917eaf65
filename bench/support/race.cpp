/*
 * Runs the races and prints them as a table. Rows register themselves while static objects are
 * constructed, and main then lets Google Benchmark run those that pass the filter. The library
 * only counts the rounds: the timing is done here, and the result travels to the reporter as the
 * text of the run's label.
 */
#include "bench/support/race.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace hox::test {
namespace {

// With two sides, a row takes at least 12 * 2 * 0.015 = 0.36 seconds.
constexpr int kRounds = 12;
constexpr double kSecondsPerRound = 0.015;

template <class... Args>
std::string format(const char* pattern, Args... args) {
  // Longer text is cut off at 255 characters.
  char text[256];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

double secondsFor(const Race::Turn& turn, int repeats) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) turn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Keeps the best time of one side. Turns too short for the clock are timed in batches.
class Contender {
 public:
  // The first turn is not timed, so that one-off costs such as cold caches do not count. Then the
  // batch doubles until it takes 50 microseconds: a turn of 3 gets batches of 32, since 16 of them
  // take only 48.
  explicit Contender(const Race::Turn& turn) : turn_(turn) {
    turn_();
    while (secondsFor(turn_, batch_) < 50e-6) batch_ *= 2;
  }

  // Plays whole batches until the time is used up, so a slow turn still gets one in each round.
  void playRound() {
    for (double spent = 0; spent < kSecondsPerRound;) {
      const double seconds = secondsFor(turn_, batch_);
      best_ = std::min(best_, seconds / batch_);
      spent += seconds;
    }
  }

  double bestSeconds() const { return best_; }

 private:
  // Only a reference, so the turn must outlive the contender.
  const Race::Turn& turn_;
  int batch_ = 1;
  double best_ = 1e9;
};

// 2.5e9 pixels become "2.5 Gpixel/s". Anything below a million is shown in thousands, so 500
// blocks become "0.5 kblock/s".
std::string rate(double itemsPerSecond, const std::string& unit) {
  const auto [scale, prefix] = itemsPerSecond >= 1e9   ? std::pair(1e9, 'G')
                               : itemsPerSecond >= 1e6 ? std::pair(1e6, 'M')
                                                       : std::pair(1e3, 'k');
  return format("%.3g %c%s/s", itemsPerSecond / scale, prefix, unit.c_str());
}

constexpr char kResultColumns[] = "%14s | %-22s | %14s | %6s | %11s | %s";

// Prints Markdown, so that the table can go into the documentation as it is.
class TableReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override {
    printRow("Benchmark", format(kResultColumns, "Ours", "Peer", "Its rate", "Ratio", "Target", "Note"));
    printRow("---", format(kResultColumns, "---:", "---", "---:", "---:", "---:", "---"));
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    // The label already holds the finished columns from Race::run. The library's own times are
    // ignored.
    for (const Run& run : runs) printRow(run.run_name.function_name, run.report_label);
  }

 private:
  void printRow(const std::string& name, const std::string& results) {
    GetOutputStream() << format("| %-52s | %s |", name.c_str(), results.c_str()) << std::endl;
  }
};

}  // namespace

void Race::run(const Terms& terms, const Turn& ours, const Turn& peer) {
  Contender us(ours), them(peer);
  // Runs kRounds times. The sides alternate, so that a slow spell of the machine is likely to hit
  // both.
  for ([[maybe_unused]] const auto round : state_) {
    us.playRound();
    them.playRound();
  }
  const double ourRate = double(terms.items) / us.bestSeconds(), peerRate = double(terms.items) / them.bestSeconds();
  const double ratio = ourRate / peerRate;
  // A ratio of 0.35 against a target of 0.4 shows as "MISS 0.4".
  const std::string target = terms.target > 0 ? format(ratio < terms.target ? "MISS %g" : "%g", terms.target) : "";
  state_.SetLabel(format(kResultColumns, rate(ourRate, terms.unit).c_str(), terms.peer.c_str(),
                         rate(peerRate, terms.unit).c_str(), format("%.3g", ratio).c_str(), target.c_str(),
                         terms.note.c_str()));
}

void Race::runAgainstMemcpy(Terms terms, size_t bytes, const Turn& ours) {
  // Both buffers are written here, so the copy does not pay for first touching their pages.
  std::vector<char> from(bytes, 1), to(bytes);
  terms.peer = "memcpy";
  run(terms, ours, [&] {
    std::memcpy(to.data(), from.data(), bytes);
    // Keeps the compiler from dropping a copy whose result nobody reads.
    benchmark::DoNotOptimize(to.data());
  });
}

BenchmarkRows::BenchmarkRows(const std::string& family, const std::vector<BenchmarkRow>& rows) {
  for (const BenchmarkRow& row : rows) {
    // Copies the body, because the list of rows is gone by the time the benchmark runs.
    const auto runBody = [body = row.body](benchmark::State& state) {
      // Keeps OpenMP regions to one thread, so rates are per core.
      omp_set_num_threads(1);
      Race race(state);
      body(race);
    };
    benchmark::RegisterBenchmark((family + "/" + row.name).c_str(), runBody)->Iterations(kRounds);
  }
}

std::string decibels(double value) { return format("%.2f dB", value); }

}  // namespace hox::test

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  hox::test::TableReporter reporter;
  // The call returns how many benchmarks ran, so a filter that matches nothing makes the program
  // fail.
  return benchmark::RunSpecifiedBenchmarks(&reporter) == 0;
}
