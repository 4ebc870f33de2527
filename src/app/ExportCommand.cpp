/*
 * Opens one graphic as the document and writes it out in another form, giving status 1 when either
 * step is refused.
 */
#include "app/BatchCommands.h"
#include "app/BatchDocument.h"

namespace {

int exportGraphic(const BatchArguments& arguments) {
    // The empty name asks for the value of --export itself. All four readings come before the
    // open, so a wrong one is reported before any file is touched.
    const GraphicForm form = BatchOptions::Form(*arguments.Text({}));
    const QString out = BatchOptions::RequiredFile(arguments, "-o");
    const QString file = BatchOptions::OnlyFile(arguments);
    const std::optional<int> graphic = BatchOptions::GraphicNumber(arguments);
    if (!BatchDocument::OpenGraphic(file, graphic)) return 1;
    return BatchDocument::WriteTo(form, out) ? 0 : 1;
}

}  // namespace

BatchCommand ExportCommand() {
    // A value name that is not empty makes the parser take the argument after --export as its
    // value.
    return {"--export", "FORM", {"-o", "--graphic"}, {},
            QStringLiteral(
                "  --export FORM -o OUT [--graphic N] FILE\n"
                "      writes the graphic of FILE to OUT, exactly that name, in FORM: hex, z64,\n"
                "      repeat (GRF files), zpl (a label) or bmp. FILE is a GRF file or a label\n"
                "      job; N picks a job's graphic, counted from 1 in file order.\n"
                "      Example: dotwright --export z64 -o logo-z64.grf logo.grf\n"),
            &exportGraphic};
}
