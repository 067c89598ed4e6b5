#include "engine/core/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kClasses = kLargest / kGrain;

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
  {
    std::lock_guard<std::mutex> lock(lists.mutex);
    if (FreeBlock* block = lists.heads[c]) {
      lists.heads[c] = block->next;
      return block;
    }
  }
  return ::operator new((c + 1) * kGrain);
}

void BlockPool::Deallocate(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = lists.heads[c];
  lists.heads[c] = freed;
}

}  // namespace engine
