#pragma once

#include "tones/ToneMethods.h"

#include <QString>

#include <optional>

// What made the dots the converter shows: nothing (the picture as loaded), the colour band, or
// a tone method; inverted or not.
struct ShownMethod {
    enum class Kind { Loaded, ColourBand, Tone };

    Kind Made = Kind::Loaded;
    std::optional<qint32> Picked;  // the colour band's packed colour, none before a pick
    qint16 Tolerance = 0;
    ToneMethod Tone = ToneMethod::Threshold;
    int Level = 128;  // of the threshold
    bool Inverted = false;

    static ShownMethod Band(std::optional<qint32> picked, qint16 tolerance);
    static ShownMethod Toned(ToneMethod tone, int level = 128);
    ShownMethod TurnedOver() const;
};

// The method's name as the converter shows it: "Atkinson", "Threshold 140",
// "Colour FF0000, tolerance 10" (red first), with ", inverted" after; empty for the picture as
// loaded.
QString ShownMethodText(const ShownMethod& shown);
