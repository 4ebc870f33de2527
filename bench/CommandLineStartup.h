#pragma once

// Runs the program's command line (--info on a small GRF file) as a child process `runs` times,
// in turn with a Qt program that only makes its application object, and prints the median wall
// time from start to exit of each and their ratio.
void MeasureCommandLineStartup(int runs);
