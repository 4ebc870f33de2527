#pragma once

class PairTable;
struct Fixtures;

// The command line converting 200 pictures to Z64 by Floyd-Steinberg in one process, with -o
// FOLDER/ and each output synced as a save is, beside a plain Qt program doing the same in one
// process: QImage's own error diffusion to one bit a dot, zlib at its best level, base64 and
// the CRC, each file written plainly. At most twice that floor.
void MeasureBatchConversion(const Fixtures& fixtures, PairTable& table, int runs);
