#pragma once

class PairTable;
struct Fixtures;

// Put Back into Job of one graphic in the middle of a 5 MB job of some hundreds of graphics,
// read, rewritten, checked and written through the safe writer, beside reading the job with
// QFile and writing the same new bytes with QSaveFile and one folder sync.
void MeasurePutBack(const Fixtures& fixtures, PairTable& table, int runs);
