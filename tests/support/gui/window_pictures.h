#pragma once

namespace orv::test {

// The window tests take a picture of the whole main window around every command, a block of
// several megabytes each time. By default the C library maps each such block afresh and gives
// it back when it is freed, so every picture pays a page fault per page before a pixel is
// drawn (a third of a walk's time). Kept in the heap, the blocks are reused instead.
void keepPictureBlocksInTheHeap();

// Qt's raster engine cuts every large fill into slices for the global thread pool, wakes its
// threads (as many as the machine has cores) and waits for them. With a dozen test processes
// on those cores, the waking cost a walk on a real display a fifth of its processor time, more
// than the fills. One worker still takes the slices the pool is given, woken once a fill.
void paintWithOneWorkerThread();

} // namespace orv::test
