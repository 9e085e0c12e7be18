#include "support/gui/window_pictures.h"

#include <QThreadPool>

#include <malloc.h>

namespace orv::test {

void keepPictureBlocksInTheHeap()
{
    // The largest block the heap may serve (the C library's own ceiling), and freed space kept
    // until a gigabyte of it lies unused at the heap's top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

void paintWithOneWorkerThread()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace orv::test
