// A window that a file can be dragged from, as from a file manager: pressing the mouse on it and
// moving starts a drag of the one file named on its command line, offered as a copy or a link.
// The name goes into the URL byte for byte, also where it is not UTF-8.
//   drag_source ABSOLUTE-PATH   (its window is titled "Drag source")
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(const QUrl& file) : m_file(file) {
        setWindowTitle(QStringLiteral("Drag source"));
        resize(160, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_pressedAt = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressedAt).manhattanLength() <
                QApplication::startDragDistance())
            return;
        auto* data = new QMimeData;
        data->setUrls({m_file});
        // The drop's target asks for the data after exec() returns: the drag must outlive it.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    }

private:
    QUrl m_file;
    QPoint m_pressedAt;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    const QByteArray path(argv[1]);
    DragSource source(QUrl::fromEncoded("file://" + path.toPercentEncoding("/")));
    source.show();
    return application.exec();
}
