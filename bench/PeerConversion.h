#pragma once

#include <QString>

class PairTable;
struct Fixtures;

// A colour picture turned into GRF data: our colour band and packing beside the npm converter
// run by Node from modules, in turn; skipped, saying why, where Node or the converter is not.
void MeasurePeerConversion(const Fixtures& fixtures, const QString& modules, PairTable& table,
                           int runs);
