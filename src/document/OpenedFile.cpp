#include "document/OpenedFile.h"

#include "document/FileTests.h"
#include "document/LabelJobFile.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/ReadOnce.h"

namespace {

enum class Signature { Grf, Picture, Unknown };

Signature kindOf(const QString& signature) {
    if (signature.toUpper() == QStringLiteral("~DG")) return Signature::Grf;
    if (signature == QStringLiteral("GIF") || signature.startsWith(QStringLiteral("BM")) ||
        signature == QString::fromLatin1("\xFF\xD8\xFF", 3))
        return Signature::Picture;
    return Signature::Unknown;
}

OpenOutcome refused(const QString& text, const QString& title) {
    return {false, Refusal{text, Refusal::Critical, title}};
}

OpenOutcome branchFor(const QString& path, const OpenBranches& branches) {
    switch (kindOf(Functions::ReadSignature())) {
    case Signature::Grf: {
        // A label job may begin with its graphic; a GRF file holds nothing after the data.
        const JobScan job = Functions::ScanLabelJob(path);
        if (job.GraphicCount == 0 || job.IsBareGrf()) return {branches.Grf(), std::nullopt};
        return {branches.JobGraphic(job), std::nullopt};
    }
    case Signature::Picture:
        return {branches.Picture(), std::nullopt};
    case Signature::Unknown:
        if (const JobScan job = Functions::ScanLabelJob(path); job.GraphicCount > 0)
            return {branches.JobGraphic(job), std::nullopt};
        break;
    }
    return refused(QStringLiteral("Invalid file format"), QStringLiteral("Dotwright 2"));
}

}  // namespace

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

OpenOutcome OpenFileChecked(const QString& chosen, const OpenBranches& branches,
                            const OpenGate& gate) {
    using namespace VarGlobais;
    FilePath = TrimBlanks(chosen);
    const QString title = QStringLiteral("Open File");
    if (FilePath.isEmpty()) return refused(QStringLiteral("Invalid file name."), title);
    if (Functions::FileIsMissing(FilePath) != 0)
        return refused(QStringLiteral("The file ") + Functions::FileNameOfPath(FilePath) +
                           QStringLiteral(" does not exist."),
                       title);
    FileStamp checked = StampOfPath(FilePath).value_or(FileStamp{});
    if (gate && !gate(FilePath, checked)) return {};
    const OnlyCheckedFileOpens readOnlyTheCheckedFile(FilePath, checked);
    // The signature, the scan and the read of a GRF take their bytes from one read; a larger
    // file, a label job, is read in pieces again, so that an Open stays small whatever it reads.
    constexpr qint64 kMostBytesReadOnce = 4 * 1024 * 1024;
    const ReadFileOnce readTheFileOnce(FilePath, kMostBytesReadOnce);
    return branchFor(FilePath, branches);
}
