#pragma once

namespace orv::test {

// The window tests take a picture of the whole main window around every command, a block of
// several megabytes each time. By default the C library maps each such block afresh and gives
// it back when it is freed, so every picture pays a page fault per page before a pixel is
// drawn (a third of a walk's time). Kept in the heap, the blocks are reused instead.
void keepPictureBlocksInTheHeap();

} // namespace orv::test
