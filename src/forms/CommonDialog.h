#pragma once

#include <QString>

// The common open and save dialog of the main window. Its settings stay from one show to the
// next, as the user left them.
class CommonDialog {
public:
    bool CancelError = false;
    QString DialogTitle;
    QString Filter;
    int FilterIndex = 1;  // counted from 1
    QString FileName;     // a full path after a show

    // Show the dialog; a cancel with CancelError on throws Failure. Returns false on a cancel
    // otherwise.
    bool ShowOpen();
    bool ShowSave();

    QString LastFolder() const { return m_lastFolder; }
    // A file that came in some other way counts as chosen here: the next show starts in its
    // folder.
    void TakeChosenFile(const QString& path);

private:
    bool show(bool forSave);

    QString m_lastFolder;
};
