/*
 * Draws the made-up pictures that the benchmarks work on, packs them into document hex and puts
 * such documents into the main window. MakeDocument chooses a painter by kind and then derives the
 * hex from the finished picture. ShowDocument copies the result into the VarGlobais globals, has
 * the window show it and handles the pending events before it returns.
 */
#include "Documents.h"

#include "dotwright.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <random>

namespace {

// 4 x 4 ordered dither thresholds, 0..15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Asks isBlack once for each dot, row by row from the left. densePicture relies on that, since
// each call draws the next random number and the fixed seed then repeats the same picture.
template <typename IsBlack>
QImage paint(int side, IsBlack isBlack) {
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x) line[x] = isBlack(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return picture;
}

QImage densePicture(int side) {
    std::mt19937 random(7);
    std::bernoulli_distribution black(0.7);
    return paint(side, [&](int, int) { return black(random); });
}

// A frame and a diagonal with a quarter of the side white all round.
QImage sparsePicture(int side) {
    // For a side of 100, low is 25 and high is 74, which leaves 25 white dots on each side.
    const int low = side / 4;
    const int high = side - 1 - side / 4;
    return paint(side, [&](int x, int y) {
        const bool inside = x >= low && x <= high && y >= low && y <= high;
        const bool frame = x == low || x == high || y == low || y == high;
        return inside && (frame || x == y);
    });
}

QImage photoPicture(int side) {
    return paint(side, [&](int x, int y) {
        const double dx = x - side / 2.0, dy = y - side / 2.0;
        // The shade runs from 0 to 1 in rings. At the centre it is 1, and 16 exceeds even the top
        // threshold of 15.5, so the dot is black; a quarter of the side away cos(3) brings it near
        // 0 and the dot is white.
        const double shade = 0.5 + 0.5 * std::cos(std::sqrt(dx * dx + dy * dy) / side * 12);
        return shade * 16 > kBayer[y % 4][x % 4] + 0.5;
    });
}

}  // namespace

QString PackedHex(const QImage& picture) {
    DotBits dots(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dots.SetIfBlack(x, y, picture.pixel(x, y) == qRgb(0, 0, 0));
    return dots.Hex();
}

BenchDocument MakeDocument(Kind kind, int side) {
    BenchDocument document;
    switch (kind) {
    case Kind::Dense: document.Name = QStringLiteral("dense"); document.Picture = densePicture(side); break;
    case Kind::Sparse: document.Name = QStringLiteral("sparse"); document.Picture = sparsePicture(side); break;
    case Kind::Photo: document.Name = QStringLiteral("photo"); document.Picture = photoPicture(side); break;
    case Kind::Blank: document.Name = QStringLiteral("blank"); document.Picture = paint(side, [](int, int) { return false; }); break;
    }
    document.Hex = PackedHex(document.Picture);
    document.BytesPerRow = qint16(PaddedRowWidth(side) / 8);
    return document;
}

void WriteWhole(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

void PaintPending() { QCoreApplication::processEvents(); }

void ShowDocument(const BenchDocument& document) {
    using namespace VarGlobais;
    HexData = document.Hex;
    BytesPerRow = document.BytesPerRow;
    // The width includes the padding of the last byte: 13 bytes a row make 104 dots.
    ImageWidth = BytesPerRow * 8;
    ImageHeight = qint16(document.Picture.height());
    DataBytes = qint32(HexData.size() / 2);
    DeviceCode = QStringLiteral("R:");
    InternalName = document.Name.toUpper() + QStringLiteral(".GRF");
    // The estimate takes no arguments, so the globals describing the document are set before it.
    FileLength = Functions::EstimatedFileLength();
    Modified = 0;
    Functions::ShowChangedDocument();
    PaintPending();
}

// Dividing by the side keeps each channel within a byte: at side 100 the last dot gets red and
// green 99 * 255 / 100 = 252 and blue 198 * 127 / 100 = 251.
QImage MakeColourPicture(int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = qRgb(x * 255 / side, y * 255 / side, (x + y) * 127 / side);
    }
    return picture;
}
