#include "raster/Render.h"

#include "app/Forms.h"
#include "app/MainWindowLink.h"
#include "document/VarGlobais.h"
#include "raster/NibbleCodec.h"
#include "raster/Surface.h"

void DrawHexRows(Surface& surface, const QString& hex, qint16 bytesPerRow) {
    Q_ASSERT(bytesPerRow >= 1);
    const qsizetype step = 2 * qsizetype(bytesPerRow);
    int y = 0;
    for (qsizetype start = 0; start < hex.size(); start += step, ++y) {
        const QString bits = Functions::HexToBits(hex.mid(start, step));
        for (qsizetype x = 0; x < bits.size(); ++x)
            surface.PSet(int(x), y, bits[x] == u'0' ? kWhite : kBlack);
    }
}

namespace Functions {

void RenderImage() {
    Surface& graphArea = MainWindowLink::GraphArea();
    graphArea.Cls();
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    MainWindowLink::Repaint();
    DrawHexRows(graphArea, VarGlobais::HexData, VarGlobais::BytesPerRow);
}

}  // namespace Functions
