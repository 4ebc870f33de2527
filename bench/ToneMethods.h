#pragma once

#include <QImage>
#include <QString>

// Each tone method on the colour picture beside Qt's own dithers to one bit a pixel, and one
// step of the threshold preview in a converter showing the JPEG beside Qt's threshold.
void RegisterToneMethods(const QImage& colour, const QString& jpegPath);
