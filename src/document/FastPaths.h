#pragma once

// Whether the paths that need particular processor instructions (the wide scans of the data,
// the sixteen-byte hex writer, the resize's bit gather) may run where the processor has them.
// Setting DOTWRIGHT_PLAIN_PATHS to 1 before the program starts turns them all off, so that the
// plain paths run, and are tested, on any machine. The variable is read once.
bool FastPathsAllowed();
