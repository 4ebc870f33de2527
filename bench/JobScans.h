#pragma once

#include <QString>

class PairTable;
struct Fixtures;

// Writes a label job of 64 MiB that is mostly text, as real jobs are: about 10,000 labels, each
// a stored graphic and text fields with a command prefix about every ten bytes; the graphics
// are 40 % of the bytes. Returns its path and sets how many graphics it holds.
QString WriteTextHeavyJob(const QString& folder, qint64& graphics);

// The scan of label jobs of 1, 16 and 64 MiB of mostly graphic data, and of the job that is
// mostly text, beside reading the same bytes; and the Open command on the job that is mostly
// text until its picker is painted, beside the scan alone.
void MeasureJobScans(const Fixtures& fixtures, const QString& textJob, qint64 textJobGraphics,
                     PairTable& table, int runs);
