#pragma once

#include "document/LabelJobScan.h"

#include <QString>

// What a list of a job's graphics shows of each, from its header alone.

struct JobGraphicSize {
    qint64 Width = 0;  // in dots
    qint64 Height = 0;
};

// A ~DG's device and name as the reader reads them; "Graphic field N" for a field.
QString JobGraphicName(const JobGraphic& graphic);
// The graphic's encoding in words: "hex", "repeat compressed", "B64", "Z64" ...
QString JobGraphicEncodingText(DataEncoding encoding);
// The size that the header gives, 0 x 0 when it gives no row width.
JobGraphicSize JobGraphicHeaderSize(const JobGraphic& graphic);
// Whether the header claims more dots than an image may have.
bool JobGraphicTooLarge(const JobGraphic& graphic);

// Keeps the graphics whose name holds the text, in any case, or whose place written in
// decimal holds it. A text of blanks keeps all.
JobGraphicFilter NameOrPlaceFilter(const QString& text);
