/*
 * Turns a picture black and white in place: dots in a band around the picked colour become black
 * and the others white, or all white when none was picked.
 */
#include "import/ColourProcessing.h"

#include "forms/Numbers.h"
#include "forms/Surface.h"

ColourBand BandAround(qint32 picked, qint16 tolerance) {
    // The lower bound stays a real number; the upper one is rounded halves to even.
    const double lower = ((1000 - tolerance) / 1000.0) * picked;
    // Picked 1000 with tolerance 5 gives 995 to 1005. The band is taken on the packed number,
    // where blue weighs most.
    const double upper = (tolerance / 1000.0 + 1) * picked;
    return {lower, qint32(Numbers::RoundHalfEven(upper))};
}

void ConvertToBlackAndWhite(Surface& picture, std::optional<qint32> picked, qint16 tolerance) {
    const int width = picture.PixelWidth();
    const int height = picture.PixelHeight();
    if (!picked) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.PSetAt(x, y, kWhite);
        return;
    }
    const ColourBand band = BandAround(*picked, tolerance);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.PSetAt(x, y, band.Contains(picture.PointAt(x, y)) ? kBlack : kWhite);
}

std::optional<qint16> ToleranceFromText(const QString& text) {
    const double value = Numbers::LeadingNumber(text);
    // Negated so that a NaN is refused too.
    if (!(value >= 0 && value <= 100)) return std::nullopt;
    return qint16(Numbers::RoundHalfEven(value));
}
