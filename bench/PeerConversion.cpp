/*
 * Sets our conversion of a colour picture to a graphic beside an npm package that runs in a Node
 * child process. MeasurePeerConversion skips the row when a requirement is absent; otherwise it
 * writes the pixels to a raw file once, starts the child and lets the table alternate the two
 * sides. One child serves all the runs, taking a line on its input for each request and answering
 * with a line on its output. The reference time is the number in that answer, not one taken here.
 */
#include "PeerConversion.h"

#include "Operations.h"
#include "PaintTimer.h"
#include "PairTable.h"
#include "dotwright.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <string>

namespace {

constexpr int kAnswerWaitMs = 30000;
const std::string kName = "picture_to_grf/colour";

// The converter in its own Node process, which converts once for each Convert.
class PeerConverter {
public:
    // The width goes along as an argument because the raw pixel file carries no dimensions.
    bool Start(const QString& module, const QString& rgbaPath, int width) {
        m_node.setProgram(QStandardPaths::findExecutable(QStringLiteral("node")));
        m_node.setArguments({QStringLiteral(DOTWRIGHT_BENCH_SOURCE "/peer_convert.js"), module,
                             rgbaPath, QString::number(width)});
        // The child's error output goes to our own, so it cannot mix with the answers read from
        // standard output.
        m_node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_node.start();
        return m_node.waitForStarted(kAnswerWaitMs);
    }
    ~PeerConverter() {
        // Closing its input tells the child that no more requests come; one that has not ended
        // after 30 seconds is killed.
        m_node.closeWriteChannel();
        if (!m_node.waitForFinished(kAnswerWaitMs)) m_node.kill();
    }

    std::optional<double> Convert(std::string& error) {
        m_node.write("go\n");
        // Output may arrive in pieces, so the wait repeats until a whole line is there.
        while (!m_node.canReadLine())
            if (!m_node.waitForReadyRead(kAnswerWaitMs))
                return error = "the npm converter did not answer", std::nullopt;
        // An answer is a time and a count above zero: "12.5 340" gives 12.5, while "12.5 0" or a
        // single word is an error.
        const QList<QByteArray> answer = m_node.readLine().trimmed().split(' ');
        if (answer.size() != 2 || answer[1].toInt() <= 0)
            return error = "the npm converter made no graphic", std::nullopt;
        return answer[0].toDouble();
    }

private:
    QProcess m_node;
};

QString writeRgba(const Fixtures& f) {
    // This format has four bytes a pixel in the order R, G, B, A on every machine, so the lines
    // have no padding and can be written in one go.
    const QImage rgba = f.Colour.convertToFormat(QImage::Format_RGBA8888);
    const QString path = f.Folder + QStringLiteral("/colour.rgba");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The colour band around the middle's colour and the packing of what it leaves.
std::optional<double> convertWithOurs(const Fixtures& f, std::string& error) {
    ShownPicture& box = *f.ColourBox;
    // Done before the clock starts, so every run begins from the same colour picture and setting
    // it is not timed.
    box.SetPicture(f.Colour, ShownPicture::Size::FitPicture);
    VarGlobais::ImageHeight = qint16(f.Colour.height());
    const QRgb middle = f.Colour.pixel(f.Colour.width() / 2, f.Colour.height() / 2);
    const Clock::time_point start = Clock::now();
    ConvertToBlackAndWhite(box, PackedFromRgb(middle), 50);
    Functions::PictureToGrf(box);
    const double ms = MsSince(start);
    if (VarGlobais::HexData.isEmpty()) return error = "no graphic was packed", std::nullopt;
    return ms;
}

}  // namespace

void MeasurePeerConversion(const Fixtures& fixtures, const QString& modules, PairTable& table,
                           int runs) {
    const QString module = modules + QStringLiteral("/node_modules/zpl-image");
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return table.Skip(kName, "Node is not installed");
    if (!QFile::exists(module + QStringLiteral("/package.json")))
        return table.Skip(kName, "the npm converter is not in " + modules.toStdString());
    PeerConverter peer;
    if (!peer.Start(module, writeRgba(fixtures), fixtures.Colour.width()))
        return table.Skip(kName, "Node could not be started");
    // Added only once the child runs, so the name gets either a skipped row or a measured one.
    table.Add(kName, std::nullopt, "beside the npm converter's repeat scheme, in Node");
    for (int run = 0; run < runs; ++run)
        table.Run(kName, [&](std::string& error) { return convertWithOurs(fixtures, error); },
                  [&](std::string& error) { return peer.Convert(error); });
}
