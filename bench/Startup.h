#pragma once

// Starts the launcher as a child process `runs` times for the main window and for an empty
// Qt window, in turn, each quitting after its first paint, and prints the median wall time
// from start to exit and the largest peak memory. Returns whether the program keeps within
// 1.2 times the empty window's time.
bool MeasureStartup(int runs);
