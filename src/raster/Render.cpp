/*
 * Hex rows are drawn by ShownImage in both cases: straight into the document's image, or into a
 * scratch image whose dots are then copied to another surface.
 */
#include "raster/Render.h"

#include "document/DocumentView.h"
#include "document/VarGlobais.h"
#include "raster/ShownImage.h"
#include "raster/Surface.h"

void DrawHexRows(Surface& surface, const QString& hex, qint16 bytesPerRow) {
    // Drawn as the shown image draws, then dot by dot where the rows reached.
    ShownImage drawing;
    drawing.SetPixelSize(surface.PixelWidth(), surface.PixelHeight());
    drawing.Cls();
    drawing.DrawHexRows(hex, bytesPerRow);
    const ShownImage::Dots& dots = drawing.Held();
    // Dots that the rows did not reach are skipped, so the surface keeps what it had there.
    for (int y = 0; y < drawing.PixelHeight(); ++y)
        for (int x = 0; x < drawing.PixelWidth(); ++x)
            if (!dots.Drawn || dots.Drawn->IsBlackAt(x, y))
                surface.PSet(x, y, dots.Black.IsBlackAt(x, y) ? kBlack : kWhite);
}

namespace Functions {

void RenderImage() {
    const DocumentView::Busy busy;
    ShownImage& shown = ShownImage::Document();
    shown.Cls();
    shown.DrawHexRows(VarGlobais::HexData, VarGlobais::BytesPerRow);
}

}  // namespace Functions
