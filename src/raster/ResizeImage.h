#pragma once

#include "document/ImageLimit.h"
#include "document/Refusal.h"

#include <QString>

#include <optional>

class DotBits;

namespace Functions {

// The size that two percentages give an image. Both sides are whole numbers held as doubles, so
// that a size far beyond any integer field still compares as too large.
struct NewSize {
    double Width = 0;
    double Height = 0;
    bool Valid = false;       // both percentages and both sides above 0
    bool ValidWidth = false;  // the width percentage and the width above 0

    bool WithinLimit() const { return WithinImageLimit(Width, Height); }
    bool Allowed() const { return Valid && WithinLimit(); }
};

NewSize NewSizeFor(double widthPercent, double heightPercent, double imageWidth,
                   double imageHeight);

// newWidth x newHeight dots sampled from source at the percentages.
DotBits SampleResized(const DotBits& source, double widthPercent, double heightPercent,
                      qint32 newWidth, qint32 newHeight);

// Why the percentages make no image that may be built; none when they do.
std::optional<Refusal> NewSizeRefusal(double widthPercent, double heightPercent);

// Replaces the document by the main window's picture resized by percentages that
// NewSizeRefusal allowed.
void ResizeImage(double widthPercent, double heightPercent);

}  // namespace Functions
