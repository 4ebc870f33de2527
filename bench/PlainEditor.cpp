/*
 * Implements a small picture editor in plain Qt, to be timed beside the program's own commands. A
 * command computes a new QImage and passes it to change, which pushes an ImageStep; the undo stack
 * runs the step's redo, and that calls Show, which replaces the current picture and asks for a
 * repaint. Undo and redo take the same way through Show. Open bypasses the history and fixes the
 * pixel format that the black search relies on.
 */
#include "PlainEditor.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTransform>
#include <QUndoCommand>

#include <algorithm>
#include <cstring>

namespace {

// Holds both pictures whole, so undoing needs no computation. QImage shares its pixels until one
// copy is written to, so keeping them here does not duplicate the data. The editor is held by
// reference and must outlive the step's use.
class ImageStep : public QUndoCommand {
public:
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

// Ignores the top byte, which is 0xFF in an opaque pixel: 0xFF000000 counts as black.
bool isBlack(QRgb pixel) { return (pixel & 0xFFFFFFu) == 0; }

// The program's places in twips, at 15 twips a pixel.
constexpr int pixels(int twips) { return twips / 15; }

QLabel* label(QWidget* parent, const QString& text, int left, int top) {
    auto* shown = new QLabel(text, parent);
    shown->setGeometry(pixels(left), pixels(top), pixels(2040), pixels(255));
    return shown;
}

// The icon is 6 pixels smaller than the button: a side of 480 twips gives a 32 pixel button and a
// 26 pixel icon.
QToolButton* toolButton(QWidget* parent, const char* icon, int left, int top, int side) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    button->setGeometry(pixels(left), pixels(top), pixels(side), pixels(side));
    button->setIconSize(QSize(pixels(side) - 6, pixels(side) - 6));
    return button;
}

// 600 dots read "75.00 mm" at 8 dots a millimetre and "50.00 mm" at 12.
QString sizeText(double dots, int dotsPerMm) {
    return QString::number(dots / dotsPerMm, 'f', 2) + QStringLiteral(" mm");
}

}  // namespace

QRect BlackBounds(const QImage& picture) {
    // The edges start beyond the opposite side, so the first black pixel found sets them all;
    // right stays -1 when there is none.
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        // Reads four bytes a pixel, so the picture must be in a 32-bit format; a one-bit picture
        // would be read past the end of its lines.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto first = std::find_if(line, line + picture.width(), isBlack);
        // Skipping rows without black is also what lets the search from the right stop: past this
        // point the row has at least one black pixel.
        if (first == line + picture.width()) continue;
        int last = picture.width() - 1;
        while (!isBlack(line[last])) --last;
        left = std::min(left, int(first - line));
        right = std::max(right, last);
        top = std::min(top, y);
        // Rows are visited downwards, so the latest one with black is the lowest so far.
        bottom = y;
    }
    // Both corners are inclusive: black at (3, 2) and (5, 4) gives a rectangle of 3 x 3, not 2 x
    // 2.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Tells Qt not to clear the background first. That holds only because the widget has the picture's
// size, so that paintEvent covers all of it.
PlainPicture::PlainPicture() { setAttribute(Qt::WA_OpaquePaintEvent); }

void PlainPicture::Show(const QImage& picture) {
    m_picture = picture;
    if (size() != m_picture.size()) resize(m_picture.size());
    // Only schedules the paint; several calls before the event loop runs may end in one paint.
    update();
}

void PlainPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Draws just the part that needs painting. Widget and picture coordinates are the same, so one
    // rectangle serves as source and target.
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
}

// Builds the widgets by hand in twips. Order matters at the end: showNewSize writes to both fields
// and all three new-size labels, so they must exist by then.
PlainResizeDialog::PlainResizeDialog(QWidget* owner, QSize actual)
    : QDialog(owner), m_actual(actual) {
    setWindowTitle(QStringLiteral("Resize"));
    setFixedSize(pixels(4200), pixels(4320));
    const auto field = [this](const char* name, int top) {
        // The text is set before the signal is connected, so filling in "100" does not call
        // showNewSize while labels are still missing.
        auto* percent = new QLineEdit(QStringLiteral("100"), this);
        percent->setObjectName(QString::fromLatin1(name));
        percent->setMaxLength(3);
        percent->setGeometry(pixels(300), pixels(top), pixels(495), pixels(285));
        label(this, QStringLiteral("%"), 840, top + 15);
        connect(percent, &QLineEdit::textChanged, this, &PlainResizeDialog::showNewSize);
        return percent;
    };
    m_across = field("fld_NSizeX", 120);
    m_down = field("fld_NSizeY", 960);
    toolButton(this, "resize-unlock", 1200, 105, 330);
    // Lies exactly over the open padlock and stays hidden, so only one of the two is seen.
    toolButton(this, "resize-lock", 1200, 105, 330)->setVisible(false);
    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon(QStringLiteral(":/icons/resize-proportions.svg")).pixmap(48, 48));
    picture->move(pixels(240), pixels(480));
    // Position, width and height in twips; the longer side decides whether the line is horizontal
    // or vertical.
    for (const QRect& line : {QRect(1020, 247, 180, 45), QRect(1343, 435, 45, 405),
                              QRect(120, 1380, 3960, 30)}) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(line.width() > line.height() ? QFrame::HLine : QFrame::VLine);
        frame->setGeometry(pixels(line.x()), pixels(line.y()), pixels(line.width()),
                           pixels(line.height()));
    }
    // The same block twice, 1080 twips apart. The actual sizes are filled in at once, while the
    // labels of the lower block are kept for showNewSize. The millimetre rows give the width only.
    for (const int top : {1500, 2580}) {
        label(this, top == 1500 ? QStringLiteral("Actual Size") : QStringLiteral("New Size"), 120,
              top);
        for (int row = 0; row < 3; ++row) {
            label(this, QStringList{"Dots", "8 dots/mm", "12 dots/mm"}[row], 120,
                  top + 255 * (row + 1));
            QLabel* value = label(this, QString(), 2040, top + 255 * (row + 1));
            const QString dots = QStringLiteral("%1 x %2").arg(actual.width()).arg(actual.height());
            if (top == 2580) m_newSizes[row] = value;
            else value->setText(row == 0 ? dots : sizeText(actual.width(), row == 1 ? 8 : 12));
        }
    }
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(pixels(120), pixels(3780), pixels(1095), pixels(375));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("bt_OK"));
    ok->setGeometry(pixels(2985), pixels(3780), pixels(1095), pixels(375));
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (owner) move(owner->geometry().center() - rect().center());
    showNewSize();
}

// A name other than "fld_NSizeX" means the height. Text that is empty or no number counts as 0.
int PlainResizeDialog::Percent(const char* field) const {
    return (std::strcmp(field, "fld_NSizeX") == 0 ? m_across : m_down)->text().toInt();
}

// Runs on each edit of either field. With 600 dots across and 50 typed, the first label starts
// with 300 and the others read "37.50 mm" and "25.00 mm".
void PlainResizeDialog::showNewSize() {
    const double across = m_actual.width() * m_across->text().toInt() / 100.0;
    const double down = m_actual.height() * m_down->text().toInt() / 100.0;
    m_newSizes[0]->setText(QStringLiteral("%1 x %2").arg(qRound(across)).arg(qRound(down)));
    m_newSizes[1]->setText(sizeText(across, 8));
    m_newSizes[2]->setText(sizeText(across, 12));
}

PlainEditor::PlainEditor() {
    static const struct {
        const char* icon;
        int top;
    } buttons[] = {{"open", 0},           {"save", 480},        {"resize", 960},
                   {"crop", 1440},        {"rotate-left", 1920}, {"rotate-right", 2520},
                   {"details", 3120},     {"about", 3720}};
    for (const auto& button : buttons) toolButton(this, button.icon, 40, button.top, 480);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->move(pixels(600), pixels(40));
    m_view = new PlainPicture;
    m_scroll->setWidget(m_view);
    // Qt accepts a limit only while the stack is empty, so it is set before any step. Beyond 100
    // steps the oldest are dropped, which also bounds the pictures held in memory.
    m_history.setUndoLimit(100);
    m_undo = m_history.createUndoAction(this);
    m_undo->setShortcut(Qt::CTRL | Qt::Key_Z);
    m_redo = m_history.createRedoAction(this);
    m_redo->setShortcuts({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y});
    // There is no menu to carry the actions; adding them to the window is what makes their
    // shortcuts work.
    addActions({m_undo, m_redo});
}

void PlainEditor::Open(const QImage& picture) {
    // Old steps hold pictures of the previous document, and undoing one would bring that back.
    m_history.clear();
    // BlackBounds reads 32-bit pixels, so whatever comes in is converted here.
    Show(picture.convertToFormat(QImage::Format_RGB32));
}

void PlainEditor::Show(const QImage& picture) {
    m_picture = picture;
    m_view->Show(m_picture);
    // The window has a minimum of 201 x 312 pixels; otherwise it is the picture plus 51 across and
    // 31 down, so 600 x 600 needs 651 x 631.
    const QSize window(std::max(pixels(3015), pixels(770) + picture.width()),
                       std::max(pixels(4680), pixels(470) + picture.height()));
    // Skipping an unchanged size saves a new layout, for instance when a square picture is turned.
    if (size() != window) {
        setFixedSize(window);
        m_scroll->resize(m_picture.size());
    }
    setWindowTitle(QStringLiteral("Plain - [picture]") + (m_history.isClean() ? "" : "*"));
}

void PlainEditor::change(const QString& name, QImage after) {
    // The stack owns the step and calls its redo during push, so the new picture is already shown
    // on return and callers must not show it themselves.
    m_history.push(new ImageStep(name, *this, m_picture, std::move(after)));
}

void PlainEditor::RotateLeft() {
    change(QStringLiteral("Rotate Left"), m_picture.transformed(QTransform().rotate(-90)));
}

void PlainEditor::RotateRight() {
    change(QStringLiteral("Rotate Right"), m_picture.transformed(QTransform().rotate(90)));
}

bool PlainEditor::Crop() {
    const QRect bounds = BlackBounds(m_picture);
    // With no black, or black reaching all four edges, no step is pushed, so the history gains no
    // entry that changes nothing.
    if (bounds.isEmpty() || bounds == m_picture.rect()) return false;
    change(QStringLiteral("Automatic Crop"), m_picture.copy(bounds));
    return true;
}

void PlainEditor::ResizeFromDialog() {
    PlainResizeDialog dialog(this, m_picture.size());
    // Cancelling leaves the picture and history alone. The fields can still be read after exec, as
    // the dialog lives until this method returns.
    if (dialog.exec() != QDialog::Accepted) return;
    Resize(m_picture.width() * dialog.Percent("fld_NSizeX") / 100,
           m_picture.height() * dialog.Percent("fld_NSizeY") / 100);
}

void PlainEditor::Resize(int width, int height) {
    // The fast method picks existing pixels instead of blending them, so a black and white picture
    // gets no greys, which isBlack would not count.
    change(QStringLiteral("Resize"),
           m_picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
