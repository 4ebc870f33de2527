#pragma once

#include "document/Refusal.h"
#include "raster/ShownPicture.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// A picture read to be converted: as it was loaded, which every method starts from, and the
// picture that the conversion draws on, as the converter shows it.
struct PictureToConvert {
    QImage Loaded;
    ShownPicture Picture;
};

// The converter's refusal of a picture of that size, over the image limit; none within it.
std::optional<Refusal> OverLimitRefusal(QSize size);

// Reads the picture at path into picture, under the busy sign; its refusal when it is too
// large, told from its header before any pixel is decoded. Throws Failure when it cannot be
// decoded.
std::optional<Refusal> LoadPictureToConvert(const QString& path, PictureToConvert& picture);
