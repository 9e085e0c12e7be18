#include "support/gui/window_pictures.h"

#include <malloc.h>

namespace orv::test {

void keepPictureBlocksInTheHeap()
{
    // The largest block the heap may serve (the C library's own ceiling), and freed space kept
    // until a gigabyte of it lies unused at the heap's top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

} // namespace orv::test
