/*
 * Times opening a JPEG until its picture is first painted, in the program and in a bare Qt dialog.
 * Both block in a modal event loop, so the window has to be closed from inside that loop, which
 * CloseAfterFirstPaint does. It must be armed before the dialog opens, and the name it keeps tells
 * afterwards whether the expected window was reached.
 */
#include "OpenPicture.h"

#include "BenchRegister.h"
#include "dotwright.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// The Qt dialog gives its label this name too, so one event filter serves both sides.
const QString kPictureName = QStringLiteral("ConvertArea");

// Reaches the modal window through a zero-delay timer, waits for the first paint of its picture
// and then closes it with `close`.
class CloseAfterFirstPaint : public QObject {
public:
    explicit CloseAfterFirstPaint(std::function<void(QWidget*)> close) : m_close(std::move(close)) {
        // Installed on the application, as the widget to watch does not exist yet.
        qApp->installEventFilter(this);
    }
    ~CloseAfterFirstPaint() override { qApp->removeEventFilter(this); }

    // Clears the last round, so one object can serve a whole loop. The timer cannot fire until
    // events are processed, which is when the dialog's own loop is running.
    void Arm() {
        m_modal = nullptr;
        m_painted = false;
        m_closed = false;
        m_closedName = QString();
        QTimer::singleShot(0, this, [this] {
            m_modal = QApplication::activeModalWidget();
            closeWhenPainted();
        });
    }
    // The object name of the window closed last; null when none was.
    QString ClosedName() const { return m_closedName; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && watched->objectName() == kPictureName) {
            m_painted = true;
            closeWhenPainted();
        }
        // Only looks on; each event still reaches its receiver.
        return false;
    }

private:
    void closeWhenPainted() {
        // Called by both the timer and the paint, in whichever order they come. The second of them
        // goes through, and m_closed stops any further call.
        if (!m_modal || !m_painted || m_closed) return;
        m_closed = true;
        // A window without a name is stored as empty but not null, so null keeps meaning that none
        // was closed.
        m_closedName = m_modal->objectName().isNull() ? QStringLiteral("") : m_modal->objectName();
        // After the paint in progress has finished.
        QTimer::singleShot(0, m_modal, [this] { m_close(m_modal); });
    }

    std::function<void(QWidget*)> m_close;
    QPointer<QWidget> m_modal;
    bool m_painted = false;
    bool m_closed = false;
    QString m_closedName;
};

void openWithTheProgram(benchmark::State& state, const QString& jpegPath) {
    for (auto _ : state)
        if (!OpenPictureUntilPainted(jpegPath))
            return state.SkipWithError("the converter was not reached");
}

void openWithQt(benchmark::State& state, const QString& jpegPath) {
    CloseAfterFirstPaint reject([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    for (auto _ : state) {
        QDialog dialog(frm_Dotwright::Instance());
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(&dialog);
        label->setObjectName(kPictureName);
        label->setPixmap(QPixmap::fromImage(QImage(jpegPath)));
        layout->addWidget(label);
        reject.Arm();
        // Returns only once the filter has rejected the dialog.
        dialog.exec();
    }
    if (reject.ClosedName().isNull()) state.SkipWithError("the dialog was not reached");
}

}  // namespace

bool OpenPictureUntilPainted(const QString& jpegPath) {
    Forms::SetFileDialogHandler([jpegPath](CommonDialog& dialog, bool) {
        dialog.FileName = jpegPath;
        return true;
    });
    CloseAfterFirstPaint cancel([](QWidget* converter) {
        // Leaves through the converter's own button, as a user would.
        converter->findChild<QAbstractButton*>(QStringLiteral("bt_Cancel"))->click();
    });
    VarGlobais::Modified = 0;
    cancel.Arm();
    RunOpenCommand(*frm_Dotwright::Instance());
    Forms::SetFileDialogHandler({});
    // Another modal window, such as an error box, would have another name and counts as a failure.
    return cancel.ClosedName() == QStringLiteral("frm_ConverteGRF") && VarGlobais::ConvertStatus == 0;
}

void RegisterOpenPicture(const QString& jpegPath) {
    AddBenchmark("open_jpeg_to_first_paint/photo/ours", [jpegPath](benchmark::State& state) { openWithTheProgram(state, jpegPath); });
    AddBenchmark("open_jpeg_to_first_paint/photo/qt", [jpegPath](benchmark::State& state) { openWithQt(state, jpegPath); });
}
