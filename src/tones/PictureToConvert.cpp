/*
 * Loads a picture for conversion and refuses one over the image limit, first by the size its
 * header gives and again by the size it has once loaded.
 */
#include "tones/PictureToConvert.h"

#include "document/DocumentView.h"
#include "document/ImageLimit.h"
#include "raster/PictureFiles.h"

std::optional<Refusal> OverLimitRefusal(QSize size) {
    if (Functions::WithinImageLimit(size.width(), size.height())) return std::nullopt;
    return Refusal{
        QStringLiteral("The image size is over limit.\nMax Size (600x600), File Size (%1x%2)")
            .arg(size.width())
            .arg(size.height()),
        Refusal::Critical, QStringLiteral("GRF Converter")};
}

std::optional<Refusal> LoadPictureToConvert(const QString& path, PictureToConvert& picture) {
    if (std::optional<Refusal> refused = OverLimitRefusal(PictureFiles::HeaderSize(path)))
        return refused;
    {
        const DocumentView::Busy busy;
        picture.Loaded = PictureFiles::Load(path);
        picture.Picture.SetPicture(picture.Loaded, ShownPicture::Size::FitPicture);
    }
    // The header is only a claim, so the loaded picture is measured too. By now picture is filled,
    // even if this refuses.
    return OverLimitRefusal(QSize(picture.Picture.PixelWidth(), picture.Picture.PixelHeight()));
}
