#pragma once

namespace queldo {

/// Has every thread allocate from the one heap the main thread uses. The windows read a long
/// history afresh at each opening, some of it on worker threads; glibc's allocator otherwise
/// gives each such thread a heap of its own, and what the reading held there stays with the
/// process after the window has closed (several megabytes at 100,000 attempts), where the main
/// heap gives it back. Sharing the heap cost nothing measurable, the class overview's reading on
/// every core included. Called once at start, before any thread is made.
void useOneHeapForEveryThread();

} // namespace queldo
