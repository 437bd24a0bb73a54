// The allocator's free pages go back to the system: whole free pages inside the heap, which free() alone keeps
// for good.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/free_memory.h"

// AddressSanitizer brings an allocator of its own: nothing of the C library's is there to be given back. g++
// names it with a macro, clang through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JIGSAW_OWN_ALLOCATOR 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(JIGSAW_OWN_ALLOCATOR)
TEST(FreeMemory, FreePagesInsideTheHeapGoBack) {
  // Blocks below the size the allocator maps on its own lie in the heap; each freed one stays between two that
  // are kept, so that free() cannot return it by shrinking the heap's end.
  std::vector<void*> freed, kept;
  for (int i = 0; i < 32; ++i) {
    freed.push_back(std::malloc(64 * 1024));
    kept.push_back(std::malloc(32 * 1024));
    std::memset(freed.back(), 1, 64 * 1024);
  }
  for (void* p : freed) std::free(p);
  EXPECT_TRUE(platform::ReturnFreeMemory());
  for (void* p : kept) std::free(p);
}
#endif
