// The stubs and their table, as they lie in the loaded library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>

#include "core/scalar.h"

namespace hox::test {
namespace {

constexpr const char* kNames[] = {
#define HOX_EXPORT(name) #name,
#include "core/exports.inc"
#undef HOX_EXPORT
};

const uint8_t* stubOf(const char* name) { return static_cast<const uint8_t*>(dlsym(RTLD_DEFAULT, name)); }

// A stub is FF 25 and the distance from its end to its slot.
void** slotOf(const uint8_t* stub) {
  EXPECT_EQ(load<uint16_t>(stub), 0x25FF);
  return reinterpret_cast<void**>(const_cast<uint8_t*>(stub) + 6 + load<int32_t>(stub + 2));
}

TEST(EntryTable, GivesEachNameItsOwnStubSlotAndBodyInOrder) {
  const uint8_t* firstStub = stubOf(kNames[0]);
  std::set<void*> bodies;
  for (size_t ordinal = 0; const char* name : kNames) {
    ASSERT_EQ(stubOf(name), firstStub + 16 * ordinal) << name;
    EXPECT_EQ(slotOf(stubOf(name)), slotOf(firstStub) + ordinal) << name;
    EXPECT_TRUE(bodies.insert(*slotOf(stubOf(name))).second) << name;
    ++ordinal;
  }
}

TEST(EntryTableDeathTest, IsReadOnly) {
  void* volatile* slot = slotOf(stubOf(kNames[0]));
  EXPECT_DEATH(*slot = nullptr, "");
}

}  // namespace
}  // namespace hox::test
