/*
 * Places rows of bytes in anonymous mappings so that stray accesses show up. The GuardedRows
 * constructor fills all accessible bytes with the canary and works out where row 0 lies and which
 * way the rows run; row(), write() and read() then rely on that origin and step. The destructor
 * does the checking, so a stray write is reported only when the buffer dies. SparseMapping instead
 * reserves a range without access and opens pages on request.
 */
#include "tests/support/guarded.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace hox::test {
namespace {

constexpr size_t kPage = 4096;

// Accessible pages between two that are not.
uint8_t* mapBetweenGuards(size_t bytes) {
  void* mapping = mmap(nullptr, bytes + 2 * kPage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  uint8_t* accessible = static_cast<uint8_t*>(mapping) + kPage;
  if (mprotect(accessible, bytes, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
  return accessible;
}

// If the first byte is the canary and every byte equals the one after it, all are the canary. The
// count must be at least 1.
bool holdsOnlyCanary(const uint8_t* bytes, size_t count) {
  return bytes[0] == kCanary && std::memcmp(bytes, bytes + 1, count - 1) == 0;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Placement& placement) {
  return out << placement.slack << " bytes from the " << (placement.edge == Placement::kEnd ? "end" : "start")
             << " of a page, padding " << placement.padding << (placement.bottomUp ? ", bottom up" : "");
}

GuardedRows::GuardedRows(size_t rowBytes, int height, Placement placement) : rowBytes_(rowBytes), height_(height) {
  const size_t pitch = rowBytes + placement.padding;
  // The last row has no padding after it, so its end can touch the guard page.
  const size_t extent = height > 0 ? pitch * (height - 1) + rowBytes : 0;
  // Rounds up to at least one page, and adds a spare one when the sum is an exact multiple: 4096
  // bytes without slack get 8192.
  accessibleBytes_ = ((extent + placement.slack) / kPage + 1) * kPage;
  accessible_ = mapBetweenGuards(accessibleBytes_);
  std::memset(accessible_, kCanary, accessibleBytes_);

  uint8_t* lowest = placement.edge == Placement::kStart ? accessible_ + placement.slack
                                                        : accessible_ + accessibleBytes_ - placement.slack - extent;
  // Bottom up, row 0 is the highest in memory, and the negative step leads down to lowest.
  origin_ = placement.bottomUp ? lowest + extent - rowBytes : lowest;
  step_ = placement.bottomUp ? -ptrdiff_t(pitch) : ptrdiff_t(pitch);
}

// Taking accessible_ away leaves the other's destructor nothing to check or unmap.
GuardedRows::GuardedRows(GuardedRows&& other) noexcept
    : rowBytes_(other.rowBytes_),
      height_(other.height_),
      step_(other.step_),
      accessibleBytes_(other.accessibleBytes_),
      accessible_(std::exchange(other.accessible_, nullptr)),
      origin_(other.origin_) {}

GuardedRows::~GuardedRows() {
  if (!accessible_) return;
  // The rows may hold anything by now, so they are reset first; whatever still differs from the
  // canary lies outside them.
  for (int y = 0; y < height_; ++y) std::memset(row(y), kCanary, rowBytes_);
  EXPECT_TRUE(holdsOnlyCanary(accessible_, accessibleBytes_))
      << "a byte was written outside " << height_ << " rows of " << rowBytes_ << " bytes";
  munmap(accessible_ - kPage, accessibleBytes_ + 2 * kPage);
}

SparseMapping::SparseMapping(size_t bytes) : size_(bytes) {
  void* mapping = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  bytes_ = static_cast<uint8_t*>(mapping);
}

SparseMapping::~SparseMapping() { munmap(bytes_, size_); }

void SparseMapping::open(const uint8_t* at, size_t count) const {
  // mprotect needs a start on a page boundary, but covers every page its length touches. For 10
  // bytes at offset 5000, first is 4096 and end 5010, which opens one page.
  const size_t first = size_t(at - bytes_) / kPage * kPage, end = size_t(at - bytes_) + count;
  if (mprotect(bytes_ + first, end - first, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
}

void GuardedRows::write(const void* rows) {
  for (int y = 0; y < height_; ++y) std::copy_n(static_cast<const uint8_t*>(rows) + y * rowBytes_, rowBytes_, row(y));
}

void GuardedRows::read(void* rows) const {
  for (int y = 0; y < height_; ++y) std::copy_n(row(y), rowBytes_, static_cast<uint8_t*>(rows) + y * rowBytes_);
}

}  // namespace hox::test
