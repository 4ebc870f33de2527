#include "app/BatchCommands.h"
#include "app/BatchDocument.h"
#include "details/DeviceCodes.h"
#include "document/OneLineText.h"
#include "document/VarGlobais.h"
#include "resize/SizeTexts.h"

namespace {

// The details window's facts, one "key: value" a line. A device that it does not name is shown
// by its prefix.
void printDetails() {
    using namespace VarGlobais;
    const QString facts[][2] = {
        {QStringLiteral("name"), InternalName},
        {QStringLiteral("device"), DeviceCodes::DeviceName(DeviceCode).value_or(DeviceCode)},
        {QStringLiteral("width"), QString::number(ImageWidth)},
        {QStringLiteral("height"), QString::number(ImageHeight)},
        {QStringLiteral("bytes per row"), QString::number(BytesPerRow)},
        {QStringLiteral("data bytes"), QString::number(DataBytes)},
        {QStringLiteral("size at 8 dots/mm"), Functions::SizeInMm(ImageWidth, ImageHeight, 8)},
        {QStringLiteral("size at 12 dots/mm"), Functions::SizeInMm(ImageWidth, ImageHeight, 12)},
    };
    for (const auto& [key, value] : facts) PrintLine(key + QStringLiteral(": ") + OneLineText(value));
}

int showInfo(const BatchArguments& arguments) {
    const QString file = BatchOptions::OnlyFile(arguments);
    const std::optional<int> graphic = BatchOptions::GraphicNumber(arguments);
    if (!BatchDocument::OpenGraphic(file, graphic)) return 1;
    printDetails();
    return 0;
}

}  // namespace

BatchCommand InfoCommand() {
    return {"--info", {}, {"--graphic"}, {},
            QStringLiteral("  --info [--graphic N] FILE\n"
                           "      prints what the details window shows of the graphic of FILE.\n"
                           "      Example: dotwright --info logo.grf\n"),
            &showInfo};
}
