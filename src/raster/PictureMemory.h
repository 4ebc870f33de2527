#pragma once

// Every edit makes and drops buffers the size of a picture or a window (a 600 x 600 picture
// holds 1.4 MB). By default the C library maps each of those afresh and gives it back when it
// is freed, so every edit waits for the system to clear new pages; this keeps them in the heap
// to be used again. Called once, before the application starts.
void KeepPictureMemory();
