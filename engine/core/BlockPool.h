#pragma once
// Recycled blocks for objects that are made and dropped again and again in a fight frame
// (routine frames, hit descriptions): a block given back goes on a free list of its size
// class and the next request of that class takes it, so a steady frame asks the heap for
// nothing once the lists hold the frame's peak. Blocks are never returned to the heap; the
// lists hold at most what was live at once. Sizes are rounded up to 64 bytes; blocks over
// 4 KiB go straight to the heap. Safe from any thread.
//
//   void* p = BlockPool::Allocate(n);  ...  BlockPool::Deallocate(p, n);  // the same n
//   std::allocate_shared<T>(PoolAllocator<T>{}, ...);                     // shared objects

#include <cstddef>

namespace engine {

struct BlockPool {
  static void* Allocate(std::size_t bytes);
  static void Deallocate(void* block, std::size_t bytes) noexcept;
};

// A standard allocator over BlockPool (for allocate_shared and containers).
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

}  // namespace engine
