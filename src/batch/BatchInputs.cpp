/*
 * Pairs each input of a command with its output, then opens, names and writes them one after the
 * other. WriteEachInput refuses a command line that cannot be planned before it opens an input;
 * after that, an input that fails sets the exit status to 1 and the loop goes on with the next.
 * The caller's opener loads the document that naming and writing then work on, so these three
 * steps must keep their order. A path of "-" stands for standard input or standard output.
 */
#include "batch/BatchInputs.h"

#include "batch/BatchMessages.h"
#include "batch/BatchRunner.h"
#include "batch/BatchDocument.h"
#include "document/InternalNames.h"
#include "document/LabelJobFile.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "raster/FormFiles.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMostFieldOrigin = 32000;

// An input and the output written of it, as the command line names them.
struct PlannedWrite {
    QByteArray Input;
    QByteArray Output;
};

struct WritePlan {
    QList<PlannedWrite> Writes;
    QByteArray Folder;  // the folder that -o names, when it names one
};

// False also for a path that does not exist, so planWrites takes a new name without an ending
// slash as a file.
bool isFolder(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder that cannot be looked up for another reason is not missing: the write tells why.
bool folderIsMissing(const QByteArray& path) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) return errno == ENOENT || errno == ENOTDIR;
    // Something that exists but is no folder counts as missing too, since nothing can be written
    // into it.
    return !S_ISDIR(info.st_mode);
}

// Stops at one character, so "out//" becomes "out" while the root "/" stays whole.
QByteArray withoutEndingSlashes(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}

// The folder of a file's path as it was given: "." for a name alone.
QByteArray folderOfFile(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    // For "/a.grf" the part before the slash is empty, so the root is named outright.
    if (slash == 0) return QByteArrayLiteral("/");
    return withoutEndingSlashes(path.left(slash));
}

QString folderMissing(const QByteArray& folder) {
    return QStringLiteral("the folder %1 does not exist").arg(QString::fromLocal8Bit(folder));
}

// The input's file name with its last extension replaced by the form's, in the folder.
QByteArray outputInFolder(const QByteArray& folder, const QByteArray& input, GraphicForm form) {
    QByteArray name = input.mid(input.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    // A dot in first place starts a hidden file's name, not an extension: ".label" stays whole,
    // while "a.v2.bmp" is cut to "a.v2" before the form's extension is added.
    if (dot > 0) name.truncate(dot);
    name += Functions::ExtensionOfForm(form).toLatin1();
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

WritePlan planWrites(const BatchArguments& arguments, GraphicForm form) {
    if (!arguments.Values.contains("-o")) throw UsageError("give -o OUT");
    const QByteArray out = arguments.Values.value("-o");
    const QList<QByteArray>& inputs = arguments.Files;
    if (inputs.isEmpty()) throw UsageError("give a FILE");
    // OUT is a folder when it ends with a slash or already is one; otherwise it is a single file,
    // which can take only one input.
    if (out == "-" || (!out.endsWith('/') && !isFolder(out))) {
        if (inputs.size() > 1)
            throw UsageError("several FILEs are written into a folder: give -o FOLDER/");
        // The empty Folder makes WriteEachInput skip its folder check; WriteOutput looks up the
        // folder of the single file itself.
        return {{{inputs.constFirst(), out}}, {}};
    }
    // Standard input has no file name from which an output name in the folder could be built.
    if (inputs.contains("-")) throw UsageError("standard input is written to -o OUT, not a folder");
    WritePlan plan{{}, withoutEndingSlashes(out)};
    for (const QByteArray& input : inputs)
        plan.Writes.append({input, outputInFolder(out, input, form)});
    return plan;
}

bool writeStandardOutput(const QByteArray& bytes) {
    // The write below bypasses the buffer of stdout, so lines printed earlier must leave first or
    // they would come out after these bytes.
    std::fflush(stdout);
    qsizetype written = 0;
    while (written < bytes.size()) {
        // One call may take fewer bytes than it is offered, as a pipe does, so the loop goes on
        // from what was written; a call interrupted by a signal is repeated.
        const ssize_t count =
            ::write(STDOUT_FILENO, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += count;
    }
    return true;
}

int writeOne(const PlannedWrite& write, const GraphicOutput& output, const InputOpener& open) {
    // Must live until the output is written: for standard input it owns the temporary folder that
    // holds the copy.
    const InputFile input(write.Input);
    if (!open(input.Path())) return 1;
    NameGraphic(output.Name, input.Path());
    return WriteOutput(write.Output, output) ? 0 : 1;
}

// Standard input is copied as far as a label job is scanned, and one byte more to show that
// it goes on.
void copyStandardInput(QFile& copy) {
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 left = Functions::kMaxJobScanBytes + 1;
    while (left > 0) {
        // The request shrinks to what is left, so the copy never exceeds the limit, even when the
        // last piece is shorter than the buffer.
        const ssize_t count =
            ::read(STDIN_FILENO, piece.data(), size_t(qMin<qint64>(left, piece.size())));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw std::runtime_error("standard input cannot be read");
        if (count == 0) break;
        if (copy.write(piece.constData(), count) != count)
            throw std::runtime_error("standard input cannot be kept in a temporary file");
        left -= count;
    }
}

}  // namespace

bool WriteOutput(const QByteArray& out, const GraphicOutput& output) {
    const MessageSubject about(out);
    if (out == "-") {
        if (writeStandardOutput(Functions::DocumentBytesInForm(output.Form, output.Origin)))
            return true;
        PrintFailure(QStringLiteral("standard output cannot be written"));
        return false;
    }
    if (const QByteArray folder = folderOfFile(out); folderIsMissing(folder)) {
        PrintFailure(folderMissing(folder));
        return false;
    }
    return BatchDocument::WriteTo(output.Form, BatchArguments::FileNamed(out), output.Origin);
}

namespace BatchOptions {

std::optional<QString> InternalName(const BatchArguments& arguments) {
    const std::optional<QString> name = arguments.Text("--name");
    if (name && (name->size() > 8 || !InternalNames::IsAllowedBaseName(*name)))
        throw UsageError(
            "--name takes 1 to 8 characters: letters A-Z of either case, digits and _");
    return name;
}

FieldOrigin Origin(const BatchArguments& arguments, GraphicForm form) {
    const std::optional<QString> at = arguments.Text("--at");
    if (!at) return {};
    // The form is checked only when --at is given; without it the default origin serves every
    // form.
    if (form != GraphicForm::Label && form != GraphicForm::Field)
        throw UsageError("--at goes with the forms zpl and gf");
    static const QRegularExpression xAndY(QStringLiteral("^([0-9]{1,5}),([0-9]{1,5})$"));
    const QRegularExpressionMatch match = xAndY.match(*at);
    // Built before the match is tested, which does no harm: a failed match captures empty text,
    // which converts to 0. Five digits fit an int, so "40000,0" matches and is then refused by the
    // range, while "100,200" gives X 100 and Y 200.
    const FieldOrigin origin{match.captured(1).toInt(), match.captured(2).toInt()};
    if (!match.hasMatch() || origin.X > kMostFieldOrigin || origin.Y > kMostFieldOrigin)
        throw UsageError("--at takes X,Y, whole numbers of dots from 0 to 32000");
    return origin;
}

}  // namespace BatchOptions

InputFile::InputFile(const QByteArray& argument) {
    if (argument != "-") {
        m_path = BatchArguments::FileNamed(argument);
        return;
    }
    // The folder and the copy in it are removed when this InputFile is destroyed, so Path() must
    // not be used after that.
    m_copyFolder = std::make_unique<QTemporaryDir>();
    // A graphic named after its file gets the name of one without a file.
    m_path = m_copyFolder->filePath(QStringLiteral("Untitled"));
    // This closes at the end of the constructor, which flushes buffered bytes before Path() can be
    // opened by a caller.
    QFile copy(m_path);
    if (!m_copyFolder->isValid() || !copy.open(QIODevice::WriteOnly))
        throw std::runtime_error("standard input cannot be kept in a temporary file");
    copyStandardInput(copy);
}

void NameGraphic(const std::optional<QString>& name, const QString& path) {
    using namespace VarGlobais;
    if (name) {
        // Only the base name is replaced: whether the graphic's present name carries the GRF
        // extension decides whether the new one does.
        const InternalNames::Extension extension = InternalNames::HasGrfExtension(InternalName)
                                                       ? InternalNames::Extension::Grf
                                                       : InternalNames::Extension::None;
        InternalName = InternalNames::WithExtension(*name, extension);
        return;
    }
    // Told only when the name made from the path was cut and the graphic really bears it; a
    // graphic with another name gives no message.
    if (Functions::MakeInternalNameCuts(path) && InternalName == Functions::MakeInternalName(path))
        PrintFailure(
            QStringLiteral("the graphic is named %1; use --name to choose").arg(InternalName));
}

int WriteEachInput(const BatchArguments& arguments, const GraphicOutput& output,
                   const InputOpener& open) {
    if (output.Name && arguments.Files.size() > 1)
        throw UsageError("--name names one graphic: give one FILE");
    const WritePlan plan = planWrites(arguments, output.Form);
    // Checked once for the whole run, so a missing folder gives one message and not one for each
    // input.
    if (!plan.Folder.isEmpty() && folderIsMissing(plan.Folder)) {
        const MessageSubject about(arguments.Values.value("-o"));
        PrintFailure(folderMissing(plan.Folder));
        return 1;
    }
    int status = 0;
    QHash<QByteArray, QByteArray> writtenFrom;  // each output, by the input it is written from
    for (const PlannedWrite& write : plan.Writes) {
        const int written = RunReportingErrorsAbout(write.Input, [&] {
            const auto earlier = writtenFrom.constFind(write.Output);
            // Inputs "a/x.bmp" and "b/x.bmp" lead to the same name in the folder; the second is
            // refused, as it would replace the first one's output.
            if (earlier != writtenFrom.cend()) {
                PrintFailure(QStringLiteral("%1 is written from %2 already")
                                 .arg(QString::fromLocal8Bit(write.Output),
                                      QString::fromLocal8Bit(*earlier)));
                return 1;
            }
            // Noted before the write, so an output stays claimed by its first input even if that
            // input fails.
            writtenFrom.insert(write.Output, write.Input);
            return writeOne(write, output, open);
        });
        if (written != 0) status = 1;
    }
    return status;
}
