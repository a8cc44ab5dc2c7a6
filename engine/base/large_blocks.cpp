// Large blocks always mapped from the system (glibc's threshold held fixed).
#include "engine/base/large_blocks.h"

#include <cstddef>  // before the test below: a C library header is what says it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lume {

void mapLargeBlocks() {
#if defined(__GLIBC__)
    constexpr int kAlwaysMappedBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kAlwaysMappedBytes);
#endif
}

}  // namespace lume
