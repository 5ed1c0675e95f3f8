// Closing up a table in one pass: the records that stay move down over the
// slots of those that leave, keeping their order, a run of them at a time
// (as if each leaving one moved all later ones down a slot).
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

template <typename T>
class CloseUp {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  // A pass over slots first, first + 1, ... of `slots`.
  CloseUp(T* slots, int32_t first) : slots_(slots), to_(first), run_(first) {}
  // Slot i (the next one the pass is at, or later) leaves the table.
  void drop(int32_t i) {
    move(i);
    run_ = i + 1;
  }
  // The pass ended before slot `end`: the slot after the last record kept.
  int32_t finish(int32_t end) {
    move(end);
    run_ = end;
    return to_;
  }

 private:
  void move(int32_t end) {
    const int32_t n = end - run_;
    if (n <= 0) return;
    if (to_ != run_) std::memmove(slots_ + to_, slots_ + run_, sizeof(T) * static_cast<size_t>(n));
    to_ += n;
  }
  T* slots_;
  int32_t to_, run_;
};
