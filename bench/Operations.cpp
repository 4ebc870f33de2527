/*
 * Pairs the program's commands with Qt code that does comparable work, and registers both sides as
 * benchmarks under one prefix. MakeFixtures has to come first: it builds the pictures, writes the
 * files that the read benchmarks open and installs the message recorder. RegisterOperations then
 * hands over closures that refer to the fixtures, so the Fixtures object must stay alive and in
 * place while benchmarks can run. Our side works through global state, such as the shown document
 * and VarGlobais, so benchmarks put their own input in place before measuring.
 */
#include "Operations.h"

#include "BenchRegister.h"
#include "OpenCompressed.h"
#include "OpenPicture.h"
#include "PlainEditor.h"
#include "ToneMethods.h"
#include "dotwright.h"

#include <QTransform>

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int kSide = 600;
// Whole bytes a row, so that doubled it stays within the largest image.
constexpr int kHalfSide = 296;
// Both sides of the colour band pair take this value, so they sort pixels by the same tolerance.
constexpr qint16 kTolerance = 50;

// One list shared by the handler in RecordMessages, which appends to it, and TakeMessages, which
// empties it. As a static local it is built on first use, whatever the order of other
// initialisers.
QStringList& messages() {
    static QStringList shown;
    return shown;
}

// MakeFixtures writes and registerFileOperations reads through this same function, so the two
// cannot drift apart. Documents in one folder need different names, or a later file replaces an
// earlier one.
QString grfPath(const Fixtures& fixtures, const BenchDocument& document) {
    return fixtures.Folder + u'/' + document.Name + QStringLiteral(".grf");
}

QString pbmPath(const Fixtures& fixtures, const BenchDocument& document) {
    return fixtures.Folder + u'/' + document.Name + QStringLiteral(".pbm");
}

// Only the document's name is used here; the closures bring their own data. The two sides differ
// just in the last part of the name, as in "rotate_left/<name>/ours" and "rotate_left/<name>/qt".
void addPair(const std::string& operation, const BenchDocument& document,
             std::function<void(benchmark::State&)> ours, std::function<void(benchmark::State&)> qt) {
    const std::string prefix = operation + '/' + document.Name.toStdString();
    AddBenchmark(prefix + "/ours", std::move(ours));
    AddBenchmark(prefix + "/qt", std::move(qt));
}

// Taking the messages also empties the list, so this can be asked once per run. Only the last
// message is compared; earlier ones are dropped unseen.
void requireMessage(benchmark::State& state, const QString& expected) {
    const QStringList shown = TakeMessages();
    if (shown.isEmpty() || shown.last() != expected) state.SkipWithError("the expected message was not shown");
}

void registerFileOperations(const Fixtures& f) {
    for (const BenchDocument& document : f.Full) {
        // The paths are captured by value because these strings end with the loop's turn, while
        // the document is captured by reference because it lives in the fixtures.
        const QString grf = grfPath(f, document);
        const QString pbm = pbmPath(f, document);
        addPair("read_grf_and_render", document,
            [&document, grf](benchmark::State& state) { TimeGrfRead(state, grf, document.Hex); },
            [pbm](benchmark::State& state) {
                for (auto _ : state) benchmark::DoNotOptimize(QImage(pbm).convertToFormat(QImage::Format_RGB32));
            });
    }
}

void registerTurns(const Fixtures& f) {
    for (const BenchDocument& document : f.Full) {
        for (const bool left : {true, false}) {
            addPair(left ? "rotate_left" : "rotate_right", document,
                [&document, left](benchmark::State& state) {
                    // Shown once, outside the loop: each turn works on the result of the one
                    // before. The picture is square, so its size stays 600 x 600 however often it
                    // is turned.
                    ShowDocument(document);
                    for (auto _ : state) {
                        left ? Functions::RotateLeft() : Functions::RotateRight();
                        // Painting is inside the timed part, so our figure covers the command and
                        // its repaint; the Qt side only computes the picture.
                        PaintPending();
                    }
                },
                [&document, left](benchmark::State& state) {
                    // QTransform turns clockwise for positive angles on a picture whose y axis
                    // points down, so left is -90.
                    const QTransform turn = QTransform().rotate(left ? -90 : 90);
                    for (auto _ : state) benchmark::DoNotOptimize(document.Picture.transformed(turn));
                });
        }
    }
}

void registerCrops(const Fixtures& f) {
    // Relies on the order in which MakeFixtures fills Full: dense, sparse, photo.
    const BenchDocument& sparse = f.Full[1];
    addPair("autocrop_margins", sparse,
        [&sparse](benchmark::State& state) {
            for (auto _ : state) {
                // A crop changes the document, and a second crop would find no margins left. The
                // uncropped document is therefore shown again before each round, with the clock
                // stopped.
                state.PauseTiming();
                ShowDocument(sparse);
                state.ResumeTiming();
                Functions::AutoCrop();
                PaintPending();
            }
            // Expects a quarter of the side to be cut at top and bottom: 600 - 2 * 150 = 300 rows
            // left.
            if (VarGlobais::ImageHeight != kSide - 2 * (kSide / 4)) state.SkipWithError("no crop");
        },
        [&sparse](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(sparse.Picture.copy(BlackBounds(sparse.Picture)));
        });
    const BenchDocument& blank = f.Blank;
    addPair("autocrop_no_black", blank,
        [&blank](benchmark::State& state) {
            ShowDocument(blank);
            // Drops messages left by earlier benchmarks, so that the check after the loop sees
            // only what this loop caused.
            TakeMessages();
            for (auto _ : state) {
                Functions::AutoCrop();
                PaintPending();
            }
            requireMessage(state, QStringLiteral("This is an empty image."));
        },
        [&blank](benchmark::State& state) {
            // With no black pixel there is nothing to copy, so the reference is the search alone,
            // which must look at the whole picture.
            for (auto _ : state) benchmark::DoNotOptimize(BlackBounds(blank.Picture).isEmpty());
        });
}

void registerResize(const std::vector<BenchDocument>& documents, double percent) {
    // The percentage is cut to a whole number for the name, so 50 gives "resize_50"; two
    // percentages that differ only after the point would share a name.
    const std::string operation = "resize_" + std::to_string(int(percent));
    for (const BenchDocument& document : documents) {
        const int side = int(document.Picture.width() * percent / 100);
        addPair(operation, document,
            [&document, percent, side](benchmark::State& state) {
                for (auto _ : state) {
                    // The document is put back untimed, since resizing the previous result would
                    // shrink or grow the picture round after round.
                    state.PauseTiming();
                    ShowDocument(document);
                    state.ResumeTiming();
                    Functions::ResizeImage(percent, percent);
                    PaintPending();
                }
                if (VarGlobais::ImageHeight != side) state.SkipWithError("wrong size");
            },
            [&document, side](benchmark::State& state) {
                for (auto _ : state) benchmark::DoNotOptimize(document.Picture.scaled(side, side));
            });
    }
}

// Puts red in the lowest byte, then green, then blue, while a QRgb has blue lowest. Red 255, green
// 128, blue 0 becomes 255 + 128 * 256 = 33023. Alpha is dropped.
qint32 packed(QRgb rgb) { return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16; }

void registerColourBand(const Fixtures& f) {
    ShownPicture& box = *f.ColourBox;
    const qint32 picked = packed(f.Colour.pixel(kSide / 2, kSide / 2));
    // Carries only a name for addPair; the closures do not refer to it, so it may end with this
    // function.
    BenchDocument colour;
    colour.Name = QStringLiteral("colour");
    addPair("colour_band", colour,
        [&f, &box, picked](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                // Gives each round the full colour picture again, so that no round starts from one
                // already made black and white.
                box.SetPicture(f.Colour, ShownPicture::Size::FitPicture);
                state.ResumeTiming();
                ConvertToBlackAndWhite(box, picked, kTolerance);
            }
        },
        [&f, picked](benchmark::State& state) {
            const ColourBand band = BandAround(picked, kTolerance);
            for (auto _ : state) {
                state.PauseTiming();
                // A deep copy made off the clock: writing into a shared QImage would otherwise
                // make the first setPixel pay for the copy.
                QImage picture = f.Colour.copy();
                state.ResumeTiming();
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        picture.setPixel(x, y, band.Contains(packed(picture.pixel(x, y))) ? qRgb(0, 0, 0)
                                                                                         : qRgb(255, 255, 255));
                benchmark::DoNotOptimize(picture);
            }
        });
}

void registerPictureToGrf(const Fixtures& f) {
    ShownPicture& box = *f.GrfSource;
    for (const BenchDocument& document : f.Full) {
        addPair("picture_to_grf", document,
            [&document, &box](benchmark::State& state) {
                // The source is set once, before the loop, so loading the box is not part of the
                // time.
                box.SetPicture(document.Picture, ShownPicture::Size::FitPicture);
                VarGlobais::ImageHeight = qint16(kSide);
                for (auto _ : state) Functions::PictureToGrf(box);
                // Compares the result of the last round with the document's known hex; a fast but
                // wrong packing is reported as an error.
                if (VarGlobais::HexData != document.Hex) state.SkipWithError("the packed picture differs");
            },
            [&document](benchmark::State& state) {
                for (auto _ : state)
                    benchmark::DoNotOptimize(document.Picture.convertToFormat(QImage::Format_Mono));
            });
    }
}

void registerFloor() {
    AddBenchmark("floor/memcpy", [](benchmark::State& state) {
        // 600 * 600 * 4 = 1,440,000 bytes, the size of the full picture at 32 bits a pixel: the
        // time of merely copying it once.
        const QByteArray source(kSide * kSide * 4, '\1');
        QByteArray target(source.size(), Qt::Uninitialized);
        for (auto _ : state) {
            std::memcpy(target.data(), source.constData(), size_t(source.size()));
            // Makes the compiler treat the target as read, so it cannot drop the copy.
            benchmark::ClobberMemory();
        }
    });
}

}  // namespace

Fixtures MakeFixtures(const QString& folder) {
    Fixtures f;
    f.Folder = folder;
    // The order matters: registerCrops takes index 1 as the sparse document, and the startup files
    // below come from the front, the dense one.
    for (const Kind kind : {Kind::Dense, Kind::Sparse, Kind::Photo}) {
        f.Full.push_back(MakeDocument(kind, kSide));
        f.Half.push_back(MakeDocument(kind, kHalfSide));
    }
    f.Blank = MakeDocument(Kind::Blank, kSide);
    for (const BenchDocument& document : f.Full) {
        // WriteGrfFile is given only a path, so the document to write has to be the one shown at
        // that moment.
        ShowDocument(document);
        Functions::WriteGrfFile(grfPath(f, document));
        document.Picture.convertToFormat(QImage::Format_Mono).save(pbmPath(f, document), "PBM");
    }
    f.StartupGrf = grfPath(f, f.Full.front());
    f.StartupPng = folder + QStringLiteral("/dense.png");
    f.Full.front().Picture.save(f.StartupPng, "PNG");
    f.SmallGrf = folder + QStringLiteral("/small.grf");
    // Four bytes in all and two a row make two rows of 16 dots; FF00 sets the left eight dots of
    // each.
    WriteWhole(f.SmallGrf, "~DGR:SMALL.GRF,00004,002,FF0000FF\r\n");
    f.Colour = MakeColourPicture(kSide);
    f.ColourBox = std::make_unique<ShownPicture>();
    f.GrfSource = std::make_unique<ShownPicture>();
    f.JpegPath = folder + QStringLiteral("/photo.jpg");
    f.Colour.save(f.JpegPath, "JPEG", 90);
    // The benchmarks that follow need the recorder: requireMessage reads what it collects.
    RecordMessages();
    return f;
}

void RecordMessages() {
    // Answering at once keeps a message from waiting for a click in the middle of a run.
    Forms::SetMsgBoxHandler([](const QString& prompt, int, const QString&) {
        messages() << prompt;
        return Forms::ResultOK;
    });
}

// Returns the old list and leaves an empty one in a single step.
QStringList TakeMessages() { return std::exchange(messages(), QStringList()); }

void RegisterOperations(const Fixtures& f) {
    registerFileOperations(f);
    registerTurns(f);
    registerCrops(f);
    // The full documents go from 600 to 300 dots a side, the smaller ones below from 296 to 592.
    registerResize(f.Full, 50);
    registerResize(f.Half, 200);
    registerColourBand(f);
    registerPictureToGrf(f);
    RegisterOpenPicture(f.JpegPath);
    RegisterToneMethods(f.Colour, f.JpegPath);
    RegisterOpenCompressed(f.Full, f.Folder);
    registerFloor();
}
