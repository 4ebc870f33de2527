#include "forms/Forms.h"

#include "document/Numbers.h"
#include "files/NativePath.h"
#include "forms/CommonDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>

namespace {

Forms::MsgBoxHandler& msgBoxHandler() {
    static Forms::MsgBoxHandler handler;
    return handler;
}

Forms::FileDialogHandler& fileDialogHandler() {
    static Forms::FileDialogHandler handler;
    return handler;
}

// The program's message box. A question has no cancel: only Yes and No answer it, so Escape and
// the close box do nothing there (left alone, the box would take them for No).
class MessageBox : public QMessageBox {
public:
    MessageBox(const QString& prompt, QMessageBox::Icon icon, bool question, const QString& title)
        : QMessageBox(icon, title, prompt,
                      question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                      QApplication::activeWindow()),
          m_question(question) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (m_question && event->matches(QKeySequence::Cancel)) return event->accept();
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (m_question) return event->ignore();
        QMessageBox::closeEvent(event);
    }

private:
    const bool m_question;
};

int showRealMessageBox(const QString& prompt, int style, const QString& title) {
    const bool yesNo = style == Forms::StyleCriticalYesNo || style == Forms::StyleQuestionYesNo;
    const QMessageBox::Icon icon =
        style == Forms::StyleQuestionYesNo ? QMessageBox::Question : QMessageBox::Critical;
    MessageBox box(prompt, icon, yesNo, title);
    box.setTextFormat(Qt::PlainText);
    const int pressed = box.exec();
    if (!yesNo) return Forms::ResultOK;
    return pressed == QMessageBox::Yes ? Forms::ResultYes : Forms::ResultNo;
}

// "description|pattern|..." as the dialog's name filters. The dialog takes its patterns from the
// last parenthesised group and hides that group, so the user reads the description as written.
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') +
                       u')';
    return filters;
}

// A name typed as blanks comes back from the dialog as its folder and those blanks; the user
// named no file.
QString nameOrNothing(const QString& chosen) {
    const QString name = QFileInfo(chosen).fileName();
    return name.count(u' ') == name.size() ? QString() : chosen;
}

bool showRealFileDialog(CommonDialog& dialog, bool forSave) {
    QFileDialog box(QApplication::activeWindow(), dialog.DialogTitle);
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setOption(QFileDialog::HideNameFilterDetails);
    box.setOption(QFileDialog::DontConfirmOverwrite);
    box.setAcceptMode(forSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFilters(dialog.Filter);
    box.setNameFilters(filters);
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        box.selectNameFilter(filters[dialog.FilterIndex - 1]);
    const QFileInfo current(dialog.FileName);
    const QString folder = current.isAbsolute() ? current.absolutePath() : dialog.LastFolder();
    if (!folder.isEmpty()) box.setDirectory(folder);
    if (!dialog.FileName.isEmpty()) box.selectFile(current.fileName());
    // With the details hidden the dialog reports the text it shows, not a filter it was given:
    // the entry's place in the type list says which one the user chose.
    const QComboBox* types = box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
    dialog.FileName = nameOrNothing(box.selectedFiles().constFirst());
    if (types) dialog.FilterIndex = types->currentIndex() + 1;
    return true;
}

double logicalDpi(bool across) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96;
    return across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}

}  // namespace

namespace Forms {

void SetMsgBoxHandler(MsgBoxHandler handler) { msgBoxHandler() = std::move(handler); }

int MsgBox(const QString& prompt, int style, const QString& title) {
    const QString shown = ShownText(prompt);
    if (msgBoxHandler()) return msgBoxHandler()(shown, style, title);
    return showRealMessageBox(shown, style, title);
}

int MsgBox(const Refusal& refusal) { return MsgBox(refusal.Text, refusal.Style, refusal.Title); }

void SetFileDialogHandler(FileDialogHandler handler) { fileDialogHandler() = std::move(handler); }

bool ShowFileDialog(CommonDialog& dialog, bool forSave) {
    if (fileDialogHandler()) return fileDialogHandler()(dialog, forSave);
    return showRealFileDialog(dialog, forSave);
}

BusyCursor::BusyCursor(QWidget* window) : m_window(window) {
    if (!m_window) return;
    m_hadCursor = m_window->testAttribute(Qt::WA_SetCursor);
    m_previous = m_window->cursor();
    m_window->setCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    if (!m_window) return;
    if (m_hadCursor) m_window->setCursor(m_previous);
    else m_window->unsetCursor();
}

double TwipsPerPixelX() { return 1440.0 / logicalDpi(true); }
double TwipsPerPixelY() { return 1440.0 / logicalDpi(false); }

int PixelsX(double twips) { return int(Numbers::RoundHalfEven(twips / TwipsPerPixelX())); }
int PixelsY(double twips) { return int(Numbers::RoundHalfEven(twips / TwipsPerPixelY())); }

void UseFormsFont(QWidget* window) {
    QFont font = QApplication::font();
    font.setPointSizeF(7.5);
    window->setFont(font);
}

void PlaceTwips(QWidget* control, double left, double top, double width, double height) {
    control->setGeometry(PixelsX(left), PixelsY(top), PixelsX(width), PixelsY(height));
}

}  // namespace Forms
