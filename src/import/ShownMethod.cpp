/*
 * Builds the record of how the shown dots were made and turns it into the text for the label.
 */
#include "import/ShownMethod.h"

namespace {

QString toneName(ToneMethod tone, int level) {
    switch (tone) {
    case ToneMethod::Threshold: return QStringLiteral("Threshold %1").arg(level);
    case ToneMethod::FloydSteinberg: return QStringLiteral("Floyd-Steinberg");
    case ToneMethod::Atkinson: return QStringLiteral("Atkinson");
    case ToneMethod::Ordered: return QStringLiteral("Ordered");
    }
    // A new ToneMethod needs its own case above, as reaching this line is undefined behaviour.
    Q_UNREACHABLE();
}

// Packed as blue x 65536 + green x 256 + red; written red first.
QString rrggbb(qint32 packed) {
    // Cuts one byte out as two hex digits: packed 255 gives FF, 00 and 00, so FF0000.
    const auto channel = [packed](int shift) {
        return QStringLiteral("%1").arg((packed >> shift) & 0xFF, 2, 16, QLatin1Char('0'));
    };
    return (channel(0) + channel(8) + channel(16)).toUpper();
}

QString bandName(std::optional<qint32> picked, qint16 tolerance) {
    return QStringLiteral("Colour %1, tolerance %2")
        .arg(picked ? rrggbb(*picked) : QStringLiteral("none picked"))
        .arg(tolerance);
}

}  // namespace

ShownMethod ShownMethod::Band(std::optional<qint32> picked, qint16 tolerance) {
    ShownMethod shown;
    // Tone and Level keep their defaults, which ShownMethodText does not read for this kind.
    shown.Made = Kind::ColourBand;
    shown.Picked = picked;
    shown.Tolerance = tolerance;
    return shown;
}

ShownMethod ShownMethod::Toned(ToneMethod tone, int level) {
    ShownMethod shown;
    shown.Made = Kind::Tone;
    shown.Tone = tone;
    shown.Level = level;
    return shown;
}

ShownMethod ShownMethod::TurnedOver() const {
    // Works on a copy, so turning over twice gives the first name back.
    ShownMethod turned = *this;
    turned.Inverted = !Inverted;
    return turned;
}

QString ShownMethodText(const ShownMethod& shown) {
    QString text;
    switch (shown.Made) {
    // Returns before the suffix is added, so a loaded picture has no name even with Inverted set.
    case ShownMethod::Kind::Loaded: return text;
    case ShownMethod::Kind::ColourBand: text = bandName(shown.Picked, shown.Tolerance); break;
    case ShownMethod::Kind::Tone: text = toneName(shown.Tone, shown.Level); break;
    }
    return shown.Inverted ? text + QStringLiteral(", inverted") : text;
}
