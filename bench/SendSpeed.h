#pragma once

class PairTable;
struct Fixtures;

// The command line's --send-to of the 600 x 600 graphic to a printer of the benchmark's own on
// loopback that reads everything, beside what `nc -q0` does in a process of its own: connect,
// write the file, end the writing, exit. To a printer that then closes, at most 0.1 s over it; to
// one that stays open and silent, at most the quiet time that the send waits for and 0.1 s over.
void MeasureSend(const Fixtures& fixtures, PairTable& table, int runs);
