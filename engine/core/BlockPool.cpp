#include "engine/core/BlockPool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunk = 16384;  // bytes taken from the heap when a list runs dry

struct FreeBlock {
  FreeBlock* next;
};

// The free lists of every size class. Never destroyed: a block may be given back by a
// static object's destructor after this file's statics would have gone.
struct Lists {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> heads{};
};

Lists& TheLists() {
  static Lists* lists = new Lists();
  return *lists;
}

std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  if (!lists.heads[c]) {
    // An empty list takes a run of blocks from the heap at once, so a fight that reaches a
    // new peak of live objects seldom goes to the heap in a frame.
    const std::size_t size = (c + 1) * kGrain;
    const std::size_t count = std::max<std::size_t>(4, kChunk / size);
    auto* run = static_cast<char*>(::operator new(size * count));
    for (std::size_t i = count; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(run + i * size);
      block->next = lists.heads[c];
      lists.heads[c] = block;
    }
  }
  FreeBlock* block = lists.heads[c];
  lists.heads[c] = block->next;
  return block;
}

void BlockPool::Deallocate(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }  // a pooled block goes back on its list, never to the heap (it may be inside a run)
  const std::size_t c = ClassOf(bytes);
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = lists.heads[c];
  lists.heads[c] = freed;
}

}  // namespace engine
