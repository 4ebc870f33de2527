/*
 * Writes each document as GRF files in three encodings and registers the reading of each beside
 * the same document in plain hex. All these benchmarks run through TimeGrfRead, so they differ
 * only in the file they name. Files are encoded and written at registration and read later, when
 * the benchmarks run, so the folder must last until then.
 */
#include "OpenCompressed.h"

#include "BenchRegister.h"
#include "dotwright.h"
#include "support/CompressedData.h"

#include <QFile>

#include <functional>
#include <string>

namespace {

// The name becomes part of both the file name and the benchmark name; the function encodes the
// document's hex.
struct Encoding {
    const char* name;
    std::function<QByteArray(const BenchDocument&)> data;
};

QString writeGrf(const QString& path, const BenchDocument& document, const QByteArray& data) {
    QFile file(path);
    // The sizes are those of the decoded picture, padded with zeros. The dense document with a
    // side of 600 has 600 rows of 75 bytes and starts "~DGR:DENSE.GRF,45000,075,".
    const QByteArray header = QStringLiteral("~DGR:%1.GRF,%2,%3,")
                                  .arg(document.Name.toUpper())
                                  .arg(document.Hex.size() / 2, 5, 10, QChar(u'0'))
                                  .arg(document.BytesPerRow, 3, 10, QChar(u'0'))
                                  .toLatin1();
    if (!file.open(QIODevice::WriteOnly) || file.write(header + data + "\r\n") < 0) qFatal("cannot write %s", qPrintable(path));
    return path;
}

}  // namespace

void TimeGrfRead(benchmark::State& state, const QString& path, const QString& hex) {
    for (auto _ : state) {
        VarGlobais::FilePath = path;
        Functions::ReadGrfFile();
        PaintPending();
    }
    // Checked once after the loop, outside the time, on the result of the last read.
    if (VarGlobais::HexData != hex) state.SkipWithError("the file read back differs");
}

void RegisterOpenCompressed(const std::vector<BenchDocument>& documents, const QString& folder) {
    // The plain files are those that the fixtures wrote through WriteGrfFile.
    const Encoding encodings[] = {
        {"acs", [](const BenchDocument& d) { return RepeatSchemeData(d.Hex.toLatin1(), d.BytesPerRow); }},
        {"b64", [](const BenchDocument& d) { return Base64Data(d.Hex.toLatin1()); }},
        {"z64", [](const BenchDocument& d) { return Zlib64Data(d.Hex.toLatin1()); }},
    };
    for (const BenchDocument& document : documents) {
        const QString base = folder + u'/' + document.Name;
        const QString plain = base + QStringLiteral(".grf");
        for (const Encoding& encoding : encodings) {
            const QString compressed = writeGrf(base + u'-' + QString::fromLatin1(encoding.name) + QStringLiteral(".grf"),
                                                document, encoding.data(document));
            const std::string prefix = std::string("open_") + encoding.name + '/' + document.Name.toStdString();
            const QString hex = document.Hex;
            // Captured by value, since these run after the loop variables are gone.
            AddBenchmark(prefix + "/ours", [compressed, hex](benchmark::State& state) { TimeGrfRead(state, compressed, hex); });
            AddBenchmark(prefix + "/plain", [plain, hex](benchmark::State& state) { TimeGrfRead(state, plain, hex); });
        }
    }
}
