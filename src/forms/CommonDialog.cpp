/*
 * Hands the dialog object itself to Forms::ShowFileDialog, which writes the user's choice back
 * into it, then remembers the chosen file's folder.
 */
#include "forms/CommonDialog.h"

#include "files/Failure.h"
#include "forms/Forms.h"

#include <QFileInfo>

bool CommonDialog::ShowOpen() { return show(false); }
bool CommonDialog::ShowSave() { return show(true); }

bool CommonDialog::show(bool forSave) {
    if (!Forms::ShowFileDialog(*this, forSave)) {
        if (CancelError) throw Failure("the file dialog was cancelled");
        return false;
    }
    TakeChosenFile(FileName);
    return true;
}

void CommonDialog::TakeChosenFile(const QString& path) {
    FileName = path;
    const QFileInfo chosen(path);
    // An empty or relative name is not absolute, so the earlier folder stays.
    if (chosen.isAbsolute()) m_lastFolder = chosen.absolutePath();
}
