// Starts as the program does, shows one window and quits after that window's first paint:
// "main" shows the main window, "empty" an empty QWidget. Prints its peak resident memory
// in KiB, which only the process itself sees apart from its parent's.
#include "dotwright.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <memory>

namespace {

class QuitOnFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

long peakResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    if (!empty) KeepPictureMemory();
    QApplication application(argc, argv);
    const std::unique_ptr<QWidget> window =
        empty ? std::make_unique<QWidget>() : std::unique_ptr<QWidget>(new frm_Dotwright);
    QuitOnFirstPaint quit;
    window->installEventFilter(&quit);
    window->show();
    const int result = application.exec();
    std::printf("%ld\n", peakResidentKib());
    return result;
}
