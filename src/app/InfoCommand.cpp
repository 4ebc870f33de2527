/*
 * Prints the facts of one graphic for the command line's --info. The file is opened as the
 * document, so the facts are read from the VarGlobais globals and hold only once OpenGraphic has
 * returned true. details() gathers them into one list, and printDetails writes that list as lines
 * or as a JSON object, so that both outputs come from the same values.
 */
#include "app/BatchCommands.h"
#include "app/BatchDocument.h"
#include "app/BatchInputs.h"
#include "app/BatchMessages.h"
#include "app/BatchRunner.h"
#include "details/DeviceCodes.h"
#include "document/OneLineText.h"
#include "document/VarGlobais.h"
#include "resize/SizeTexts.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// One fact of the details window: as a "key: value" line, and as a member of a JSON object.
struct Fact {
    QString Key;
    QString Text;
    QString JsonKey;
    // Kept beside Text because the two differ in kind: a count stays a number here, and a size
    // becomes an object with a width and a height.
    QJsonValue Value;
};

// Rounds to hundredths by scaling up before the round and down after it: 100 dots at 12 dots/mm
// are 8.333, scaled 833.3, rounded 833, so 8.33.
double millimetres(double dots, int dotsPerMm) {
    return std::round(dots / dotsPerMm * 100) / 100;
}

Fact sizeInMm(int dotsPerMm) {
    using namespace VarGlobais;
    const QJsonObject size{{QStringLiteral("width"), millimetres(ImageWidth, dotsPerMm)},
                           {QStringLiteral("height"), millimetres(ImageHeight, dotsPerMm)}};
    // The resolution is part of both keys, since details() calls this for 8 and for 12: without it
    // the second size would replace the first in the JSON object.
    return {QStringLiteral("size at %1 dots/mm").arg(dotsPerMm),
            Functions::SizeInMm(ImageWidth, ImageHeight, qint16(dotsPerMm)),
            QStringLiteral("size_at_%1_dots_per_mm").arg(dotsPerMm), size};
}

// A device that the details window does not name is shown by its prefix.
QList<Fact> details() {
    using namespace VarGlobais;
    const QString name = OneLineText(InternalName);
    const QString device = OneLineText(DeviceCodes::DeviceName(DeviceCode).value_or(DeviceCode));
    const auto count = [](const char* key, const char* jsonKey, qint64 number) {
        return Fact{QLatin1String(key), QString::number(number), QLatin1String(jsonKey),
                    double(number)};
    };
    return {{QStringLiteral("name"), name, QStringLiteral("name"), name},
            {QStringLiteral("device"), device, QStringLiteral("device"), device},
            count("width", "width", qint64(ImageWidth)),
            count("height", "height", ImageHeight),
            count("bytes per row", "bytes_per_row", BytesPerRow),
            count("data bytes", "data_bytes", DataBytes),
            sizeInMm(8),
            sizeInMm(12)};
}

void printDetails(bool asJson) {
    const QList<Fact> facts = details();
    if (!asJson) {
        for (const Fact& fact : facts) PrintLine(fact.Key + QStringLiteral(": ") + fact.Text);
        return;
    }
    // QJsonObject sorts its members by key, so the JSON does not follow the order of the lines.
    QJsonObject object;
    for (const Fact& fact : facts) object.insert(fact.JsonKey, fact.Value);
    // Added for JSON alone: the device fact shows the code only where the device has no name.
    object.insert(QStringLiteral("device_code"), OneLineText(VarGlobais::DeviceCode));
    PrintJson(QJsonDocument(object));
}

int showInfo(const BatchArguments& arguments) {
    const QByteArray argument = BatchOptions::OnlyArgument(arguments);
    const std::optional<int> graphic = BatchOptions::GraphicNumber(arguments);
    return RunReportingErrorsAbout(argument, [&] {
        // A named object, so that the input lives until the details are printed.
        const InputFile file(argument);
        if (!BatchDocument::OpenGraphic(file.Path(), graphic)) return 1;
        printDetails(arguments.Flags.contains("--json"));
        return 0;
    });
}

}  // namespace

BatchCommand InfoCommand() {
    return {"--info", {}, {"--graphic"}, {"--json"},
            QStringLiteral(
                "  --info [--graphic N] [--json] FILE\n"
                "      prints what the details window shows of the graphic of FILE, one\n"
                "      \"key: value\" a line, or with --json as one JSON object, its numbers as\n"
                "      numbers and the sizes in millimetres rounded to two places.\n"
                "      Example: dotwright --info logo.grf\n"),
            &showInfo};
}
