// Starts as the program does, shows one window and quits after the first paint that the user
// waits for: "main" shows the main window, "empty" an empty QWidget; "main FILE" the main window
// given a GRF file as the command line gives it, until its picture is painted, "picker FILE" the
// same with a label job, until its picker of graphics is painted, and "label FILE" a QLabel
// showing a picture file. Prints its peak resident memory in KiB, which only the
// process itself sees apart from its parent's.
#include "dotwright.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>
#include <memory>

namespace {

// Quits after the first paint of a widget that has a size, in the window of that name if one is
// named.
class QuitOnFirstPaint : public QObject {
public:
    explicit QuitOnFirstPaint(QString windowName = {}) : m_windowName(std::move(windowName)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && !m_painted && !widget->size().isEmpty() &&
            (m_windowName.isEmpty() || widget->window()->objectName() == m_windowName)) {
            m_painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_windowName;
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
    const std::string shown = argc > 1 ? argv[1] : "main";
    const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (shown == "main" || shown == "picker") KeepPictureMemory();
    QApplication application(argc, argv);
    QuitOnFirstPaint quit;
    QuitOnFirstPaint quitWithPicker(QStringLiteral("frm_PickGraphic"));
    std::unique_ptr<QWidget> window;
    if (shown == "picker") {
        auto* main = new frm_Dotwright;
        window.reset(main);
        application.installEventFilter(&quitWithPicker);
        main->ShowWithFile(file);
    } else if (shown == "main") {
        auto* main = new frm_Dotwright;
        window.reset(main);
        QWidget* painted = file.isEmpty() ? static_cast<QWidget*>(main) : main->GraphArea();
        painted->installEventFilter(&quit);
        main->ShowWithFile(file);
    } else {
        if (shown == "label") {
            auto* label = new QLabel;
            label->setPixmap(QPixmap(file));
            window.reset(label);
        } else {
            window = std::make_unique<QWidget>();
        }
        window->installEventFilter(&quit);
        window->show();
    }
    const int result = application.exec();
    std::printf("%ld\n", peakResidentKib());
    return result;
}
