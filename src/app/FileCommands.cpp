#include "app/FileCommands.h"

#include "app/AfterChange.h"
#include "app/WrittenForms.h"
#include "app/frm_Dotwright.h"
#include "document/FileTests.h"
#include "document/GrfFile.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/Failure.h"
#include "files/SafeWrite.h"
#include "forms/CommonDialog.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "forms/ShownProcedures.h"
#include "import/ImportCommand.h"
#include "import/JobImport.h"

#include <QScopeGuard>

#include <functional>

namespace {

const QString kOpenFilter = QStringLiteral(
    "GRF files (*.grf)|*.grf|Windows BMP files (*.bmp)|*.bmp|GIF files (*.gif)|*.gif|"
    "JPEG files (*.jpg)|*.jpg|All graphic files (*.grf,*.bmp,*.gif,*.jpg)|*.jpg;*.bmp;*.gif;*.grf|"
    "ZPL label jobs (*.zpl,*.zpl2,*.prn,*.txt)|*.zpl;*.zpl2;*.prn;*.txt|All files (*)|*");
// The save types after the first two write the forms that printers take.
const QString kSaveFilter = QStringLiteral(
    "GRF files (*.grf)|*.grf|Windows Bitmap (*.bmp)|*.bmp|"
    "GRF files, Z64 compressed (*.grf)|*.grf|GRF files, repeat compressed (*.grf)|*.grf|"
    "ZPL label (*.zpl)|*.zpl");

int showError(const QString& prompt, const QString& title) {
    return Forms::MsgBox(prompt, Forms::StyleCritical, title);
}

QString fileMessage(const QString& path, const char* what) {
    return QStringLiteral("The file ") + Functions::FileNameOfPath(path) + QLatin1String(what);
}

// A document that has no file of its own yet goes through the Save command, so that no file is
// replaced unasked; the others are written over their file.
void saveDocument(frm_Dotwright& window) {
    // A successful write clears the mark and updates the title itself.
    if (Functions::DocumentHasItsFile())
        Functions::WriteDocumentInForm(Functions::FormOfDocumentFile(), VarGlobais::FilePath);
    else RunSaveCommand(window);
}

// Returns whether the document was saved, or the user chose not to save it.
bool offerToSaveBeforeOpen(frm_Dotwright& window) {
    using namespace VarGlobais;
    if (Modified != 1) return true;
    const int answer = Forms::MsgBox(QStringLiteral("Save changes in ") + Functions::FileNameOfPath(FilePath) +
                                         QStringLiteral(" before open new file?"),
                                     Forms::StyleCriticalYesNo, QStringLiteral("Dotwright 2"));
    if (answer != Forms::ResultYes) return true;
    saveDocument(window);
    return Modified == 0;
}

// A save in place that did not finish left the file's content from before it beside the file.
// Returns false when the copy was wanted back and could not be put back.
bool offerKeptCopy(const QString& path) {
    const std::optional<KeptCopy> kept = UnfinishedSaveOf(path);
    if (!kept) return true;
    const QString question =
        QStringLiteral("The last save of ") + Functions::FileNameOfPath(path) +
        QStringLiteral(" did not finish. Open the copy that was kept before it?");
    const QString title = QStringLiteral("Open File");
    const bool wanted =
        Forms::MsgBox(question, Forms::StyleCriticalYesNo, title) == Forms::ResultYes;
    if (wanted && !PutBackKeptCopy(path, *kept))
        return showError(fileMessage(path, " is protected."), title), false;
    ReleaseKeptCopy(*kept);
    return true;
}

}  // namespace

bool OpenCheckedFile(const QString& chosen, const OpenBranches& branches, OpenedBy opener,
                     Telling telling) {
    const bool tells = telling == Telling::Allowed;
    const auto windowChecks = [tells](const QString& path, FileStamp& checked) {
        if (Functions::FileIsProtected(path, checked) != 0) {
            if (tells) showError(fileMessage(path, " is protected."), QStringLiteral("Open File"));
            return false;
        }
        return tells ? offerKeptCopy(path) : !UnfinishedSaveOf(path).has_value();
    };
    const OpenOutcome outcome = OpenFileChecked(
        chosen, branches, opener == OpenedBy::Window ? OpenGate(windowChecks) : OpenGate());
    if (outcome.Refused && tells) Forms::MsgBox(*outcome.Refused);
    return outcome.Opened;
}

namespace {

// What the window does with each kind of file.
OpenBranches windowBranches(frm_Dotwright& window) {
    return {&Functions::TryReadGrfFile,
            [&window](const JobScan& job) { return Functions::ImportJobGraphic(&window, job); },
            [&window] {
                Functions::ImportPicture(&window);
                if (VarGlobais::ConvertStatus != VarGlobais::kConverterTransferred) return false;
                Functions::ForgetDocumentFile();
                return true;
            }};
}

// The Open command once the file is chosen; returns whether it became the document.
bool openChosenPath(frm_Dotwright& window, const QString& chosen) {
    return OpenCheckedFile(chosen, windowBranches(window));
}

bool openThroughDialog(frm_Dotwright& window) {
    CommonDialog& dialog = window.CommonDialog1();
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Open File");
    dialog.FilterIndex = 5;
    dialog.Filter = kOpenFilter;
    dialog.ShowOpen();
    return openChosenPath(window, dialog.FileName);
}

bool openGivenPath(frm_Dotwright& window, const QString& path) {
    // The dialogs start where the file is, as after an open through them.
    window.CommonDialog1().TakeChosenFile(path);
    return openChosenPath(window, path);
}

// Where the file was chosen decides what a failed or cancelled save before the open does.
enum class Chosen { InTheDialog, Elsewhere };

// The save question comes first and keeps its effect; then a refused file leaves the document,
// its path and its history as they were. With the dialog still to come, a failed save goes on
// to it, whose Cancel keeps the document; a file chosen elsewhere is not opened over a document
// that could not be saved.
void runOpen(frm_Dotwright& window, Chosen chosen, const std::function<bool()>& open) {
    QString documentPath = VarGlobais::FilePath;
    bool opened = false;
    // Whatever ends the command, a file not opened leaves the path as it was.
    const auto keepPath = qScopeGuard([&] {
        if (!opened) VarGlobais::FilePath = documentPath;
    });
    try {
        const bool saved = offerToSaveBeforeOpen(window);
        documentPath = VarGlobais::FilePath;
        if (saved || chosen == Chosen::InTheDialog) opened = open();
    } catch (const Failure&) {
    }
    if (opened) MainWindowLink::DocumentOpened();
}

QString savedPath(GraphicForm form, const QString& chosen) {
    return Functions::FolderOfPath(chosen) +
           Functions::MakeInternalName(Functions::FileNameOfPath(chosen)) +
           Functions::ExtensionOfForm(form);
}

void writeChosenFile(frm_Dotwright& window) {
    using namespace VarGlobais;
    CommonDialog& dialog = window.CommonDialog1();
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Save File As");
    dialog.FilterIndex = 1;
    dialog.FileName = Functions::FileNameOfPath(FilePath);
    dialog.Filter = kSaveFilter;
    dialog.ShowSave();
    const QString chosen = TrimBlanks(dialog.FileName);
    if (chosen.isEmpty()) return void(showError(QStringLiteral("Invalid file name."), QStringLiteral("Save File")));
    // A type the list does not hold saves a bitmap, as any type but the first did.
    const GraphicForm form =
        Functions::FormOfSaveType(dialog.FilterIndex).value_or(GraphicForm::Bitmap);
    const QString path = savedPath(form, chosen);
    const QString title = QStringLiteral("Save File As");
    const bool existed = Functions::FileIsMissing(path) == 0;
    if (existed && Forms::MsgBox(fileMessage(path, " already exist.") + QStringLiteral("\nReplace the file ?"),
                                 Forms::StyleCriticalYesNo, title) == Forms::ResultNo)
        return;
    if (!Functions::WriteDocumentToNamedPath(form, path, existed) ||
        !Functions::SavesTheDocument(form))
        return;
    // The writer cleared the mark; the title names the new file once FilePath does.
    FilePath = path;
    Functions::UpdateTitle();
}

}  // namespace

void RunOpenCommand(frm_Dotwright& window) {
    runOpen(window, Chosen::InTheDialog, [&window] { return openThroughDialog(window); });
}

void OpenGivenFile(frm_Dotwright& window, const QString& path) {
    runOpen(window, Chosen::Elsewhere, [&window, &path] { return openGivenPath(window, path); });
}

void OpenWithoutFile(frm_Dotwright& window, const std::function<bool()>& open) {
    runOpen(window, Chosen::Elsewhere, open);
}

bool OpenGivenFileUntold(frm_Dotwright& window, const QString& path) {
    if (VarGlobais::Modified != 0) return false;
    const OpenBranches untold{
        [] {
            const QString& path = VarGlobais::FilePath;
            const Functions::GrfFileRead read = Functions::ReadGrfFileOf(path);
            return read.Refusals.isEmpty() && Functions::TakeGrfFileRead(path, read);
        },
        [](const JobScan&) { return false; }, [] { return false; }};
    bool opened = false;
    runOpen(window, Chosen::Elsewhere, [&] {
        window.CommonDialog1().TakeChosenFile(path);
        return opened = OpenCheckedFile(path, untold, OpenedBy::Window, Telling::Withheld);
    });
    return opened;
}

void RunSaveCommand(frm_Dotwright& window) {
    try {
        writeChosenFile(window);
    } catch (const Failure&) {
    }
}

bool KeepOpenOnExit(frm_Dotwright& window) {
    using namespace VarGlobais;
    if (Modified == 0) return false;
    const int answer = Forms::MsgBox(QStringLiteral("Save changes in ") + Functions::FileNameOfPath(FilePath) +
                                         QStringLiteral(" before exiting?"),
                                     Forms::StyleCriticalYesNo, QStringLiteral("Dotwright 2"));
    if (answer == Forms::ResultNo) return false;
    saveDocument(window);
    return Modified != 0;
}
