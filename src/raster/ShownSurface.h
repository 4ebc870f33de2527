#pragma once

#include "raster/Surface.h"

#include <QImage>

#include <functional>

// A surface kept below the windows that a picture box shows in place of an image of its own:
// the box paints it, passes Point, PSet, Cls and its size on to it, and repaints when told that
// it changed.
class ShownSurface : public Surface {
public:
    // Sizes the surface; what was drawn stays where it fits.
    virtual void SetPixelSize(int width, int height) = 0;
    // The pixels as they show (0xffRRGGBB), the background where nothing was drawn.
    virtual const QImage& Painted() const = 0;
    virtual void SetBackground(qint32 packed) = 0;
    // Called once after each change; an empty one for none.
    virtual void SetChanged(std::function<void()> changed) = 0;
};
