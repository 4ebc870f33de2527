#include "raster/PictureMemory.h"

#include <cstdlib>  // which says whether this is the GNU C library

#ifdef __GLIBC__
#include <malloc.h>
#endif

void KeepPictureMemory() {
#ifdef __GLIBC__
    // Well above any picture or window buffer, and twice that kept before the heap shrinks.
    constexpr int kMappedFrom = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, 2 * kMappedFrom);
#endif
}
