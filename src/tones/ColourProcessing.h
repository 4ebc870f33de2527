#pragma once

#include <QString>

#include <optional>

class ShownPicture;
class Surface;

// The packed colour values that turn black around a picked colour: both ends belong to it.
struct ColourBand {
    double lower;
    qint32 upper;

    bool Contains(qint32 colour) const { return lower <= colour && colour <= upper; }
};

ColourBand BandAround(qint32 picked, qint16 tolerance);

// Turns every pixel inside the band black and every other white, row by row from the top.
// Without a picked colour no pixel lies in the band.
void ConvertToBlackAndWhite(Surface& picture, std::optional<qint32> picked, qint16 tolerance);
// The same a row at a time, for the picture the converter shows.
void ConvertToBlackAndWhite(ShownPicture& picture, std::optional<qint32> picked,
                            qint16 tolerance);

// The tolerance a typed text gives, when it lies between 0 and 100.
std::optional<qint16> ToleranceFromText(const QString& text);
