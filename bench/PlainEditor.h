#pragma once

#include <QDialog>
#include <QImage>
#include <QUndoStack>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;

// The picture of a plain Qt editor: it paints its QImage, one update() a change.
class PlainPicture : public QWidget {
public:
    PlainPicture();
    void Show(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

// The resize dialog of a plain Qt editor, as many widgets as the program's: two percentages,
// their padlocks, the picture between them, the actual and the new size at two resolutions, and
// Cancel and OK. The fields and OK have the program's names, so that one answer fills either.
class PlainResizeDialog : public QDialog {
public:
    PlainResizeDialog(QWidget* owner, QSize actual);
    int Percent(const char* field) const;

private:
    void showNewSize();

    QSize m_actual;
    QLineEdit* m_across = nullptr;
    QLineEdit* m_down = nullptr;
    QLabel* m_newSizes[3] = {};
};

// The same commands in a plain Qt editor with the program's widget tree: a window of eight
// buttons at the program's places and a scroll area holding the picture, sized as the program
// sizes its window; a QImage document; each change a QUndoStack step holding the old and the new
// image, with Undo and Redo actions that the stack names at every step.
class PlainEditor : public QWidget {
public:
    PlainEditor();

    // A new document: the history starts again.
    void Open(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    QWidget& PictureWidget() { return *m_view; }

    void RotateLeft();
    void RotateRight();
    // Cuts to the black dots' bounding box; returns whether there was anything to cut.
    bool Crop();
    // The modal resize dialog, and the resize that its OK asks for.
    void ResizeFromDialog();
    void Resize(int width, int height);
    QAction& UndoAction() { return *m_undo; }
    QAction& RedoAction() { return *m_redo; }

    // Shows the picture: the window's size, the title and one update().
    void Show(const QImage& picture);

private:
    void change(const QString& name, QImage after);

    QImage m_picture;
    QUndoStack m_history;
    QScrollArea* m_scroll = nullptr;
    PlainPicture* m_view = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
};

// The smallest rectangle that holds every black pixel of an RGB32 picture; empty when there is
// none.
QRect BlackBounds(const QImage& picture);
