#include "raster/Render.h"

#include "app/Forms.h"
#include "app/MainWindowLink.h"
#include "document/VarGlobais.h"
#include "raster/NibbleCodec.h"
#include "raster/Surface.h"

namespace {

// The dots of one row as HexToBits spells them: four for every digit, the high bit first.
void drawRow(Surface& surface, QStringView digits, int y) {
    int nibble = 0;
    int x = 0;
    for (const QChar c : digits) {
        nibble = Functions::NibbleOf(c, nibble);
        // A set bit is black, a clear one white, worked out without a branch on the bit.
        for (int bit = 3; bit >= 0; --bit) surface.PSetAt(x++, y, (((nibble >> bit) & 1) - 1) & kWhite);
    }
}

}  // namespace

void DrawHexRows(Surface& surface, const QString& hex, qint16 bytesPerRow) {
    Q_ASSERT(bytesPerRow >= 1);
    const qsizetype step = 2 * qsizetype(bytesPerRow);
    int y = 0;
    for (qsizetype start = 0; start < hex.size(); start += step, ++y)
        drawRow(surface, QStringView(hex).mid(start, step), y);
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
