/*
 * Compares two GRF parses field by field and checks the limits of an accepted one.
 */
#pragma once

#include "document/GrfParser.h"

// What the fuzz targets check of a GRF parse.

inline bool SameGrfResult(const GrfParseResult& a, const GrfParseResult& b) {
    if (a.Messages != b.Messages || a.Stopped != b.Stopped || bool(a.Record) != bool(b.Record)) return false;
    // Both agree on having a record by now, so one test covers both dereferences below.
    if (!a.Record) return true;
    const GrfRecord& x = *a.Record;
    const GrfRecord& y = *b.Record;
    return x.DeviceCode == y.DeviceCode && x.InternalName == y.InternalName && x.HexData == y.HexData &&
           x.DataBytes == y.DataBytes && x.BytesPerRow == y.BytesPerRow && x.ImageWidth == y.ImageWidth &&
           x.ImageHeight == y.ImageHeight;
}

// An accepted document keeps the reader's promises.
inline bool KeepsGrfPromises(const GrfRecord& r) {
    // A row of 75 bytes is 600 dots, the widest accepted; a height of 0 passes.
    return r.ImageWidth >= 8 && r.ImageWidth <= 600 && r.ImageHeight >= 0 && r.ImageHeight <= 600 &&
           r.HexData.size() == 2 * qsizetype(r.DataBytes) && r.ImageWidth == 8 * r.BytesPerRow;
}
