/*
 * Reads the options of --export into one output description, then has WriteEachInput open each
 * file's graphic and write it in that form. The options are read once, before the first file, and
 * hold for all of them.
 */
#include "app/BatchCommands.h"
#include "app/BatchDocument.h"
#include "app/BatchInputs.h"

namespace {

int exportGraphic(const BatchArguments& arguments) {
    GraphicOutput output;
    output.Form = BatchOptions::Form(*arguments.Text({}));
    output.Origin = BatchOptions::Origin(arguments, output.Form);
    output.Name = BatchOptions::InternalName(arguments);
    const std::optional<int> graphic = BatchOptions::GraphicNumber(arguments);
    // The same graphic number goes with each file, so it picks the graphic at that place in every
    // job given.
    return WriteEachInput(arguments, output, [graphic](const QString& file) {
        return BatchDocument::OpenGraphic(file, graphic);
    });
}

}  // namespace

BatchCommand ExportCommand() {
    // Naming a value here makes the parser take the argument after --export as the form: "--export
    // z64" gives z64. The empty list means that the command has no flags of its own.
    return {"--export", "FORM", {"-o", "--graphic", "--name", "--at"}, {},
            QStringLiteral(
                "  --export FORM -o OUT [--graphic N] [--name NAME] [--at X,Y] FILE...\n"
                "      writes the graphic of FILE to OUT, exactly that name, in FORM: hex, z64,\n"
                "      repeat (GRF files), zpl (a label), bmp, or gf (the label's graphic field\n"
                "      alone, as Copy as ZPL gives it). --at puts the field of zpl or gf at X,Y\n"
                "      dots. FILE is a GRF file or a label job; N picks a job's graphic, counted\n"
                "      from 1 in file order.\n"
                "      Example: dotwright --export z64 -o logo-z64.grf logo.grf\n"
                "      Example: dotwright --export z64 -o out/ *.grf\n"),
            &exportGraphic};
}
