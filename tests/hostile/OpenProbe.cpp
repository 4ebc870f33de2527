// Runs the Open command on one file in a fresh process and tells what it gave: the messages in
// order, whether the converter came up (it is cancelled at once), whether the file became the
// document, and what the command cost: the growth of peak memory and the bytes read.
#include "dotwright.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

// Cancels the converter whenever it is the modal window, and tells its size; takes the first
// graphic of a label job's picker, and tells its number of lines.
void answerTheModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* list = modal->findChild<QListWidget*>(QStringLiteral("lst_Graphics"))) {
        say(QStringLiteral("PICKER %1 lines").arg(list->count()));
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
    if (argc != 2) return 2;
    const QString chosen = QFile::decodeName(argv[1]);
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
    QObject::connect(&watcher, &QTimer::timeout, &answerTheModalWindow);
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
