/*
 * A picture widget whose edits can be undone. Each editing command makes a new image from the
 * current one and hands it to change, which pushes an ImageStep; the push itself calls redo, and
 * that is what shows the result. Undo shows the older image again through the same Show. Open goes
 * round the history, after clearing it.
 */
#include "PlainEditor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <QUndoCommand>

#include <algorithm>

namespace {

class ImageStep : public QUndoCommand {
public:
    // QImage shares its pixels until one copy is written to, so keeping both images here copies
    // none.
    ImageStep(const QString& name, PlainEditor& editor, QImage before, QImage after)
        : QUndoCommand(name), m_editor(editor), m_before(std::move(before)),
          m_after(std::move(after)) {}
    void redo() override { m_editor.Show(m_after); }
    void undo() override { m_editor.Show(m_before); }

private:
    PlainEditor& m_editor;
    QImage m_before;
    QImage m_after;
};

// The mask drops the alpha byte: 0xFF000000 is black, 0xFF000001 is not.
bool isBlack(QRgb pixel) { return (pixel & 0xFFFFFFu) == 0; }

// The smallest rectangle that holds every black pixel; empty when there is none.
QRect blackBounds(const QImage& picture) {
    // The edges start inside out, so the first black pixel sets them all. Black at (3, 2) and (7,
    // 5) gives a 5 x 4 rectangle, as both corners belong to it; with no black, right stays -1.
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto first = std::find_if(line, line + picture.width(), isBlack);
        if (first == line + picture.width()) continue;
        // The line is known to hold a black pixel, so this search stops before it leaves the line.
        int last = picture.width() - 1;
        while (!isBlack(line[last])) --last;
        left = std::min(left, int(first - line));
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

PlainEditor::PlainEditor() {
    // Qt then does not erase the background first; the widget has the picture's size, so the
    // picture covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_history.setUndoLimit(100);
}

void PlainEditor::Open(const QImage& picture) {
    // Cleared before Show, which then finds a clean history and puts no star in the title.
    m_history.clear();
    Show(picture.convertToFormat(QImage::Format_RGB32));
}

void PlainEditor::Show(const QImage& picture) {
    m_picture = picture;
    if (size() != m_picture.size()) resize(m_picture.size());
    setWindowTitle(QStringLiteral("Plain - [picture]") + (m_history.isClean() ? "" : "*"));
    update();
}

void PlainEditor::change(const QString& name, QImage after) {
    m_history.push(new ImageStep(name, *this, m_picture, std::move(after)));
}

void PlainEditor::RotateLeft() {
    change(QStringLiteral("Rotate Left"), m_picture.transformed(QTransform().rotate(-90)));
}

void PlainEditor::RotateRight() {
    change(QStringLiteral("Rotate Right"), m_picture.transformed(QTransform().rotate(90)));
}

bool PlainEditor::Crop() {
    const QRect bounds = blackBounds(m_picture);
    // Without black dots, or with dots reaching all four edges, no step enters the history.
    if (bounds.isEmpty() || bounds == m_picture.rect()) return false;
    change(QStringLiteral("Automatic Crop"), m_picture.copy(bounds));
    return true;
}

void PlainEditor::Resize(int width, int height) {
    change(QStringLiteral("Resize"),
           m_picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void PlainEditor::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
}
