#pragma once

#include <QImage>
#include <QUndoStack>
#include <QWidget>

// The same commands in a plain Qt editor: a QImage document that one update() paints, each
// change a QUndoStack step holding the old and the new image.
class PlainEditor : public QWidget {
public:
    PlainEditor();

    // A new document: the history starts again.
    void Open(const QImage& picture);
    const QImage& Picture() const { return m_picture; }

    void RotateLeft();
    void RotateRight();
    // Cuts to the black dots' bounding box; returns whether there was anything to cut.
    bool Crop();
    void Resize(int width, int height);
    void Undo() { m_history.undo(); }
    void Redo() { m_history.redo(); }

    // Shows the picture: the size, the title and one update().
    void Show(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void change(const QString& name, QImage after);

    QImage m_picture;
    QUndoStack m_history;
};
