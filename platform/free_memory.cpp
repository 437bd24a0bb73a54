#include "platform/free_memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

bool ReturnFreeMemory() {
#if defined(__GLIBC__)
  // Beside the top of the heap, glibc also releases the whole free pages inside it and in the threads' arenas.
  return malloc_trim(0) != 0;
#else
  return false;
#endif
}

}  // namespace platform
