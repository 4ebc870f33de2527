#pragma once

#include <QtGlobal>

class QString;

// Starts the launcher as a child process `runs` times for the main window and for an empty
// Qt window, in turn, each quitting after its first paint; then for the main window given the
// GRF file on its command line, until its picture is painted, and for a QLabel showing the same
// picture from the PNG file; and the command line's --info of a small GRF file beside a minimal
// Qt program, linked with the same libraries, that reads it and prints its size. Prints the
// median wall time from start to exit with its quartiles and the largest peak memory of each.
// Returns whether the program keeps within 1.2 times its reference's time in the first two, 1.1
// times in the last.
bool MeasureStartup(int runs, const QString& grfPath, const QString& pngPath,
                    const QString& smallGrfPath);

// The peak memory of the main window given the label job on its command line, until its picker
// is painted, beside the main window alone: at most 8 MiB more for each 10,000 graphics the job
// holds. Prints it and returns whether it kept within.
bool MeasurePickerMemory(int runs, const QString& jobPath, qint64 graphics);
