#pragma once

#include "batch/BatchCommands.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// What a command writes of each input's graphic.
struct GraphicOutput {
    GraphicForm Form = GraphicForm::Hex;
    FieldOrigin Origin;          // of a label's field, --at X,Y
    std::optional<QString> Name;  // the graphic's internal name, --name NAME
};

namespace BatchOptions {
// --name NAME by the internal name editor's rule: 1 to 8 letters of either case, digits or "_".
std::optional<QString> InternalName(const BatchArguments& arguments);
// --at X,Y, for a label or its field alone.
FieldOrigin Origin(const BatchArguments& arguments, GraphicForm form);
}  // namespace BatchOptions

// An input as a file that the readers open: the file named, or for "-" a copy of standard
// input, removed at the end.
class InputFile {
public:
    explicit InputFile(const QByteArray& argument);
    const QString& Path() const { return m_path; }

private:
    std::unique_ptr<QTemporaryDir> m_copyFolder;
    QString m_path;
};

// Names the document's graphic NAME when one is given, keeping whether the name ends in
// ".GRF"; otherwise a name that was cut from the file's at path is noted on standard error.
void NameGraphic(const std::optional<QString>& name, const QString& path);

// Writes the document to OUT in the form: "-" for standard output, or a file whose folder
// exists, replacing a file there as a save does. Returns whether it wrote.
bool WriteOutput(const QByteArray& out, const GraphicOutput& output);

// Opens each input with open, names its graphic and writes it in the form to -o: OUT, "-" for
// standard output, or a folder that exists, where each input's output has the input's name
// with the form's extension. Each input succeeds or fails on its own, with its own messages.
// Returns 0 when every input was written, 1 when any failed; throws UsageError before it has
// done anything.
using InputOpener = std::function<bool(const QString& path)>;
int WriteEachInput(const BatchArguments& arguments, const GraphicOutput& output,
                   const InputOpener& open);
