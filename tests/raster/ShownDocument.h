#pragma once

#include "dotwright.h"

#include <QTest>

// The main window shows a document of the given rows, as if it had just been read.
inline void ShowDocument(const QString& hex, qint16 bytesPerRow, qint16 imageHeight) {
    using namespace VarGlobais;
    FilePath = QStringLiteral("/labels/logo.grf");
    DeviceCode = QStringLiteral("R:");
    InternalName = QStringLiteral("LOGO.GRF");
    HexData = hex;
    BytesPerRow = bytesPerRow;
    ImageWidth = 8.0 * bytesPerRow;
    ImageHeight = imageHeight;
    DataBytes = qint32(hex.size() / 2);
    FileLength = 0;
    Modified = 0;
    Functions::ShowChangedDocument();
}

inline bool ExpectedDotIsBlack(const QString& hex, qint32 width, qint32 x, qint32 y) {
    const int digit = QString(hex[y * width / 4 + x / 4]).toInt(nullptr, 16);
    return (digit >> (3 - x % 4) & 1) != 0;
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
    QCOMPARE(DeviceCode, QStringLiteral("R:"));
    QCOMPARE(InternalName, QStringLiteral("LOGO.GRF"));

    const frm_Dotwright* window = frm_Dotwright::Instance();
    QCOMPARE(window->windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
    QCOMPARE(window->WidthTwips(), qMax(3015.0, 770.0 + 15 * width));
    QCOMPARE(window->HeightTwips(), qMax(4680.0, 15.0 * height + 470));

    const PictureBox* graphArea = window->GraphArea();
    QCOMPARE(graphArea->width(), width);
    QCOMPARE(graphArea->height(), int(height));
    for (qint32 y = 0; y < height; ++y)
        for (qint32 x = 0; x < width; ++x) {
            const qint32 expected = ExpectedDotIsBlack(hex, width, x, y) ? kBlack : kWhite;
            if (graphArea->Point(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) drawn wrong").arg(x).arg(y)));
        }
}

// Rows of whole bytes with the dots for which isBlack(x, y) holds black.
template <typename IsBlack>
QString HexOfDots(qint32 width, qint32 height, IsBlack isBlack) {
    QString hex;
    for (qint32 y = 0; y < height; ++y)
        for (qint32 x = 0; x < width; x += 4) {
            int digit = 0;
            for (qint32 dot = 0; dot < 4; ++dot) digit = digit * 2 + (isBlack(x + dot, y) ? 1 : 0);
            hex += QString::number(digit, 16).toUpper();
        }
    return hex;
}
