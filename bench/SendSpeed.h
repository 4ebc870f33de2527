#pragma once

class PairTable;
struct Fixtures;

// The command line's --send-to of the 600 x 600 graphic to a printer of the benchmark's own on
// loopback that reads everything, closes, and never answers a status request, beside what
// `nc -q0` does: connect, write the file, end the writing, close. At most 0.1 s over it.
void MeasureSend(const Fixtures& fixtures, PairTable& table, int runs);
