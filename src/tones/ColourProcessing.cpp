#include "tones/ColourProcessing.h"

#include "document/Numbers.h"
#include "raster/ShownPicture.h"
#include "raster/Surface.h"

#include <cmath>
#include <span>

namespace {

// The band as whole packed values: a pixel lies in it when colour - lowest, taken unsigned, is
// at most span. An empty band has no lowest at or below its upper end.
struct WholeBand {
    qint64 lowest;
    quint32 span;
    bool empty;
};

WholeBand wholeBandOf(const ColourBand& band) {
    // A packed colour is a whole number, so it lies at or above the real lower bound exactly when
    // it lies at or above that bound taken up to the next whole number.
    const qint64 lowest = qint64(std::ceil(band.lower));
    const qint64 highest = band.upper;
    if (lowest > highest) return {0, 0, true};
    return {lowest, quint32(highest - lowest), false};
}

// One row, each pixel read before it is written, in a loop the compiler can widen.
void convertRow(std::span<QRgb> row, const WholeBand& band) {
    const quint32 lowest = quint32(band.lowest);
    for (QRgb& pixel : row) {
        const quint32 colour = quint32(PackedFromRgb(pixel));
        pixel = colour - lowest <= band.span ? RgbFromPacked(kBlack) : RgbFromPacked(kWhite);
    }
}

void fillRow(std::span<QRgb> row, qint32 colour) {
    const QRgb pixel = RgbFromPacked(colour);
    for (QRgb& target : row) target = pixel;
}

// Without a picked colour the band holds no colour.
ColourBand bandOf(std::optional<qint32> picked, qint16 tolerance) {
    return picked ? BandAround(*picked, tolerance) : ColourBand{1, 0};
}

}  // namespace

ColourBand BandAround(qint32 picked, qint16 tolerance) {
    // The lower bound stays a real number; the upper one is rounded halves to even.
    const double lower = ((1000 - tolerance) / 1000.0) * picked;
    const double upper = (tolerance / 1000.0 + 1) * picked;
    return {lower, qint32(Numbers::RoundHalfEven(upper))};
}

void ConvertToBlackAndWhite(Surface& picture, std::optional<qint32> picked, qint16 tolerance) {
    const ColourBand band = bandOf(picked, tolerance);
    for (int y = 0; y < picture.PixelHeight(); ++y)
        for (int x = 0; x < picture.PixelWidth(); ++x)
            picture.PSet(x, y, band.Contains(picture.Point(x, y)) ? kBlack : kWhite);
}

void ConvertToBlackAndWhite(ShownPicture& picture, std::optional<qint32> picked,
                            qint16 tolerance) {
    const WholeBand whole = wholeBandOf(bandOf(picked, tolerance));
    picture.EditRows([&whole](int, std::span<QRgb> row) {
        if (whole.empty)
            fillRow(row, kWhite);
        else
            convertRow(row, whole);
    });
}

std::optional<qint16> ToleranceFromText(const QString& text) {
    const double value = Numbers::LeadingNumber(text);
    if (!(value >= 0 && value <= 100)) return std::nullopt;
    return qint16(Numbers::RoundHalfEven(value));
}
