// Runs the Open command on one file in a fresh process and tells what it gave: the messages in
// order, whether the converter came up (it is cancelled at once), whether the file became the
// document, and what the command cost: the growth of peak memory and the bytes read.
#include "dotwright.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <cstdio>

namespace {

qint64 statusField(const char* file, const QByteArray& key) {
    QFile status(QString::fromLatin1(file));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

void say(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

// Cancels the converter whenever it is the modal window, and tells its size; in a label job's
// picker, tells its number of lines, types the filter when one is given and tells the lines
// then, and takes the first graphic.
void answerTheModalWindow(const QString& filter) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* list = modal->findChild<QListWidget*>(QStringLiteral("lst_Graphics"))) {
        say(QStringLiteral("PICKER %1 lines").arg(list->count()));
        if (!filter.isEmpty()) {
            auto* field = modal->findChild<QLineEdit*>(QStringLiteral("fld_Filter"));
            field->setText(filter);
            // Enter in the field scans the job for the filter at once, then presses OK.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            say(QStringLiteral("FILTERED %1 lines: %2").arg(list->count()).arg(list->item(0)->text()));
            return;
        }
        modal->findChild<QAbstractButton*>(QStringLiteral("btn_OK"))->click();
    } else if (auto* cancel = modal->findChild<QAbstractButton*>(QStringLiteral("bt_Cancel"))) {
        auto* area = modal->findChild<QWidget*>(QStringLiteral("ConvertArea"));
        say(QStringLiteral("CONVERTER %1x%2").arg(area->width()).arg(area->height()));
        cancel->click();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) return 2;
    const QString chosen = QFile::decodeName(argv[1]);
    const QString filter = argc == 3 ? QString::fromUtf8(argv[2]) : QString();
    Forms::SetMsgBoxHandler([](const QString& prompt, int style, const QString& title) {
        say(QStringLiteral("MSG %1|%2|%3").arg(QString(prompt).replace(u'\n', QStringLiteral("\\n"))).arg(style).arg(title));
        return Forms::ResultOK;
    });
    Forms::SetFileDialogHandler([&chosen](CommonDialog& dialog, bool) {
        dialog.FileName = chosen;
        return true;
    });
    frm_Dotwright window;
    const QString untitled = window.windowTitle();
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&filter] { answerTheModalWindow(filter); });
    watcher.start(20);

    const qint64 residentBefore = statusField("/proc/self/status", "VmRSS:");
    const qint64 readBefore = statusField("/proc/self/io", "rchar:");
    QElapsedTimer clock;
    clock.start();
    window.findChild<QAbstractButton*>(QStringLiteral("bt_OpenGRF"))->click();
    const qint64 elapsed = clock.elapsed();
    say(QStringLiteral("RESULT %1").arg(window.windowTitle() == untitled ? "unchanged" : "opened"));
    say(QStringLiteral("PEAK_KB %1").arg(statusField("/proc/self/status", "VmHWM:") - residentBefore));
    say(QStringLiteral("READ_BYTES %1").arg(statusField("/proc/self/io", "rchar:") - readBefore));
    say(QStringLiteral("MS %1").arg(elapsed));
    return 0;
}
