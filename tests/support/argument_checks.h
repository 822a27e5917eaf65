// Tests a function's argument checks and their order:
//
//   ArgumentChecks(hoxiPackBitsRow_TIFF_8u_C1, kReadOnly, 4, kReadOnly, kReadOnly, 8)
//       .refusesNull<0, 2, 3>()
//       .refuses<1, 4>(hoxStatusBadSize, {0, -1});
//
// The constructor takes arguments that pass every check; the numbers count arguments from 0. Each fault is tried
// alone, and then together with each fault listed before it, whose status must win.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "hoxj.h"

namespace hox::test {

// Converts to any pointer, and points at zeros that cannot be written: a call that writes before it refuses crashes.
inline constexpr struct ReadOnlyMemory {
  alignas(64) static constexpr uint8_t kZeros[16384] = {};

  template <class T>
  operator T*() const {
    return reinterpret_cast<T*>(const_cast<uint8_t*>(kZeros));
  }
} kReadOnly;

template <class... Args>
class ArgumentChecks {
 public:
  using Arguments = std::tuple<Args...>;
  template <size_t kIndex>
  using Argument = std::tuple_element_t<kIndex, Arguments>;

  explicit ArgumentChecks(HoxStatus (*function)(Args...), std::type_identity_t<Args>... valid)
      : function_(function), valid_(valid...) {}

  // Each of these arguments is refused with each of these values.
  template <size_t kFirst, size_t... kOthers>
  ArgumentChecks& refuses(HoxStatus status, std::initializer_list<Argument<kFirst>> values) {
    for (const auto& value : values) {
      add<kFirst>(status, value);
      (add<kOthers>(status, value), ...);
    }
    return *this;
  }

  template <size_t... kIndex>
  ArgumentChecks& refusesNull() {
    (add<kIndex>(hoxStatusNullPointer, nullptr), ...);
    return *this;
  }

  // Steps below 1.
  template <size_t... kIndex>
  ArgumentChecks& refusesBadStep() {
    return refuses<kIndex...>(hoxStatusBadStep, {0, -16});
  }

  // A HoxRoiSize with a side below 1.
  template <size_t... kIndex>
  ArgumentChecks& refusesEmptyRegion() {
    return refuses<kIndex...>(hoxStatusBadSize, {{0, 8}, {8, 0}, {-8, 8}, {8, -8}});
  }

 private:
  struct Fault {
    size_t index;
    HoxStatus status;
    std::function<void(Arguments&)> apply;
  };

  template <size_t kIndex>
  void add(HoxStatus status, Argument<kIndex> value) {
    check({kIndex, status, [=](Arguments& arguments) { std::get<kIndex>(arguments) = value; }});
  }

  void check(const Fault& fault) {
    Arguments alone = valid_;
    fault.apply(alone);
    EXPECT_EQ(std::apply(function_, alone), fault.status) << "argument " << fault.index;
    for (const Fault& earlier : faults_) {
      Arguments both = alone;
      earlier.apply(both);
      EXPECT_EQ(std::apply(function_, both), earlier.status) << "arguments " << earlier.index << " and " << fault.index;
    }
    faults_.push_back(fault);
  }

  HoxStatus (*function_)(Args...);
  Arguments valid_;
  std::vector<Fault> faults_;
};

}  // namespace hox::test
