// Memory the open document may hold. Every table and buffer of the document
// store is taken through a budget, so that running out of memory is an
// ordinary failure (code 1) that a test can provoke, and so that the memory a
// document holds after opening can be measured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace htx {

constexpr size_t kNoMemoryLimit = std::numeric_limits<size_t>::max();

class MemoryBudget {
 public:
  explicit MemoryBudget(size_t limit = kNoMemoryLimit) : limit_(limit) {}

  // Counts bytes as taken when they fit under the limit.
  bool take(size_t bytes) {
    if (bytes > limit_ || held_ > limit_ - bytes) return false;
    held_ += bytes;
    return true;
  }
  void give_back(size_t bytes) { held_ = bytes > held_ ? 0 : held_ - bytes; }
  size_t held() const { return held_; }
  size_t limit() const { return limit_; }

 private:
  size_t limit_;
  size_t held_ = 0;
};

// A zero-filled array whose bytes are counted against a budget; empty until
// allocate() succeeds. Frees itself (and returns its bytes) when destroyed.
template <class T>
class BudgetArray {
 public:
  BudgetArray() = default;
  BudgetArray(const BudgetArray&) = delete;
  BudgetArray& operator=(const BudgetArray&) = delete;
  BudgetArray(BudgetArray&& other) noexcept { *this = std::move(other); }
  BudgetArray& operator=(BudgetArray&& other) noexcept {
    if (this != &other) {
      reset();
      std::swap(items_, other.items_);
      std::swap(count_, other.count_);
      std::swap(budget_, other.budget_);
    }
    return *this;
  }
  ~BudgetArray() { reset(); }

  bool allocate(MemoryBudget& budget, size_t count) {
    reset();
    if (count == 0) return true;
    if (count > std::numeric_limits<size_t>::max() / sizeof(T)) return false;
    if (!budget.take(count * sizeof(T))) return false;
    items_ = new (std::nothrow) T[count]();
    if (!items_) {
      budget.give_back(count * sizeof(T));
      return false;
    }
    count_ = count;
    budget_ = &budget;
    return true;
  }

  void reset() {
    if (items_) {
      delete[] items_;
      budget_->give_back(count_ * sizeof(T));
    }
    items_ = nullptr;
    count_ = 0;
    budget_ = nullptr;
  }

  T* data() { return items_; }
  const T* data() const { return items_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }

 private:
  T* items_ = nullptr;
  size_t count_ = 0;
  MemoryBudget* budget_ = nullptr;
};

}  // namespace htx
