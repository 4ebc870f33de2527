// Builds documents with the program's own procedures and writes each as NAME.grf through
// WriteGrfFile, with NAME.dots beside it: the dots that GraphArea showed, "width height" and then
// one line of 0 and 1 per row. An independent renderer reads the files back and compares.
// usage: grf_interop_driver FOLDER
#include "dotwright.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// Asymmetric, with a white margin on every side, a height that is no multiple of 8 and a last
// byte column that is partly white, so that turns, crops and padding all show.
const char* const kFixtureRows[] = {
    "........................",
    "..##########............",
    "..##....................",
    "..##......##............",
    "..########.##...........",
    "..##.........##.........",
    "..##..........##..#.....",
    "..##.........##...##....",
    "..##......###.....###...",
    "..##..............####..",
    "........................",
};

// The fixture as GRF text of the test's own making, with a line break and a blank inside the
// data, which the reader drops.
QString fixtureText() {
    QString hex;
    for (const char* row : kFixtureRows)
        for (int start = 0; row[start] != '\0'; start += 4) {
            int nibble = 0;
            for (int bit = 0; bit < 4; ++bit)
                if (row[start + bit] == '#') nibble |= 8 >> bit;
            hex += QString::number(nibble, 16).toUpper();
        }
    const qsizetype dataBytes = hex.size() / 2;
    hex.insert(hex.size() / 2 + 1, QStringLiteral("\r\n "));
    const int bytesPerRow = int(qstrlen(kFixtureRows[0])) / 8;
    return QStringLiteral("~DGE:ARROW.GRF,%1,%2,%3\r\n")
        .arg(dataBytes, 5, 10, QChar(u'0'))
        .arg(bytesPerRow, 3, 10, QChar(u'0'))
        .arg(hex);
}

void writeLatin1(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString shownDots() {
    const PictureBox& area = *frm_Dotwright::Instance()->GraphArea();
    const int width = int(VarGlobais::ImageWidth);
    const int height = VarGlobais::ImageHeight;
    QString text = QStringLiteral("%1 %2\n").arg(width).arg(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) text += area.Point(x, y) == kBlack ? u'1' : u'0';
        text += u'\n';
    }
    return text;
}

struct Case {
    const char* name;
    std::function<void()> change;  // what is done to the document after it was read
};

void writeCase(const QString& folder, const QString& fixturePath, const Case& edit) {
    VarGlobais::FilePath = fixturePath;
    Functions::ReadGrfFile();
    edit.change();
    const QString base = folder + u'/' + QString::fromLatin1(edit.name);
    if (Functions::WriteGrfFile(base + QStringLiteral(".grf")) != 0)
        throw std::runtime_error(std::string("WriteGrfFile failed for ") + edit.name);
    writeLatin1(base + QStringLiteral(".dots"), shownDots());
    std::printf("wrote %s.grf (%d x %d dots)\n", edit.name, int(VarGlobais::ImageWidth),
                int(VarGlobais::ImageHeight));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: grf_interop_driver FOLDER\n");
        return 2;
    }
    Forms::SetMsgBoxHandler([](const QString& prompt, int, const QString& title) -> int {
        throw std::runtime_error("unexpected message \"" + prompt.toStdString() + "\" in " +
                                 title.toStdString());
    });
    frm_Dotwright window;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString fixturePath = folder + QStringLiteral("/fixture/arrow.grf");
    const Case cases[] = {
        {"read_back", [] {}},
    };
    try {
        QDir().mkpath(folder + QStringLiteral("/fixture"));
        writeLatin1(fixturePath, fixtureText());
        for (const Case& edit : cases) writeCase(folder, fixturePath, edit);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "FAIL: %s\n", failure.what());
        return 1;
    }
    return 0;
}
