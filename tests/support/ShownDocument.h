#pragma once

#include "dotwright.h"
#include "support/HexDots.h"

#include <QTest>

#include <optional>

// The file a shown document was read from: its path, the names it holds and its length.
struct ReadFrom {
    QString path = QStringLiteral("/labels/logo.grf");
    QString device = QStringLiteral("R:");
    QString name = QStringLiteral("LOGO.GRF");
    qint32 fileLength = 0;
};

// The main window shows hex, rows of bytesPerRow bytes, as a document just read: height rows, or
// as many whole rows as hex holds, unchanged and not resized.
inline void ShowDocument(const QString& hex, qint16 bytesPerRow, std::optional<qint16> height = {},
                         const ReadFrom& file = {}) {
    using namespace VarGlobais;
    FilePath = file.path;
    DeviceCode = file.device;
    InternalName = file.name;
    HexData = hex;
    BytesPerRow = bytesPerRow;
    ImageWidth = 8.0 * bytesPerRow;
    ImageHeight = height.value_or(qint16(hex.size() / (2 * bytesPerRow)));
    DataBytes = qint32(hex.size() / 2);
    FileLength = file.fileLength;
    Modified = 0;
    ResizeDone = 0;
    Functions::ShowChangedDocument();
}

// The document holds hex as an image of width x height dots, marked modified, and the window's
// title, size and picture follow it.
inline void VerifyShownImage(const QString& hex, qint32 width, qint16 height) {
    using namespace VarGlobais;
    QCOMPARE(HexData, hex);
    QCOMPARE(ImageWidth, double(width));
    QCOMPARE(BytesPerRow, qint16(width / 8));
    QCOMPARE(ImageHeight, height);
    QCOMPARE(DataBytes, qint32(hex.size() / 2));
    QCOMPARE(FileLength, qint32(2 + 14 + 8 + hex.size()));
    QCOMPARE(Modified, qint16(1));
    QCOMPARE(DeviceCode, ReadFrom().device);
    QCOMPARE(InternalName, ReadFrom().name);

    const frm_Dotwright* window = frm_Dotwright::Instance();
    QCOMPARE(window->windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
    QCOMPARE(window->WidthTwips(), qMax(3015.0, 770.0 + 15 * width));
    QCOMPARE(window->HeightTwips(), qMax(4680.0, 15.0 * height + 470));

    const PictureBox* graphArea = window->GraphArea();
    QCOMPARE(graphArea->width(), width);
    QCOMPARE(graphArea->height(), int(height));
    for (qint32 y = 0; y < height; ++y)
        for (qint32 x = 0; x < width; ++x) {
            const qint32 expected = DotIsBlack(hex, width, x, y) ? kBlack : kWhite;
            if (graphArea->Point(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) drawn wrong").arg(x).arg(y)));
        }
}
