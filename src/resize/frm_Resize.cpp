/*
 * Asks for a width and a height percentage, previews the size they give and resizes the document
 * on OK. The constructor builds, wires and then fills the controls, so the first texts already run
 * through the change handlers. After that a changed text recomputes the size from both fields and
 * rewrites the three new-size labels. Whether the height follows the width is kept only in the
 * padlocks, of which the hidden one tells the state. OK reads the fields afresh and closes the
 * dialog only if the size is accepted.
 */
#include "resize/frm_Resize.h"

#include "document/ImageLimit.h"
#include "document/Numbers.h"
#include "document/VarGlobais.h"
#include "forms/CommandButton.h"
#include "forms/Forms.h"
#include "forms/Icons.h"
#include "forms/PictureBox.h"
#include "forms/PictureButton.h"
#include "forms/PixelLine.h"
#include "forms/Spoken.h"
#include "raster/ResizeImage.h"
#include "resize/AcceptNewSize.h"
#include "resize/SizeTexts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// In twips. The values start where their captions end, 240 + 1800 = 2040, and run to 4080, inside
// the dialog's width of 4200.
constexpr double kValueLeft = 2040;
constexpr double kValueWidth = 2040;

void setTextColour(QLabel* label, Qt::GlobalColor colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, bool bold, double left,
                  double top, double width, double height = 255) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    Forms::PlaceTwips(label, left, top, width, height);
    return label;
}

QLineEdit* makePercentField(QWidget* parent, const QString& name, double left, double top) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(3);
    Forms::PlaceTwips(field, left, top, 495, 285);
    return field;
}

void makeLine(QWidget* parent, const QString& name, Qt::Orientation orientation, double left,
              double top, double width, double height) {
    auto* line = new PixelLine(orientation, parent);
    line->setObjectName(name);
    Forms::PlaceTwips(line, left, top, width, height);
}

QAbstractButton* makePadlock(QWidget* parent, const QString& name, const QString& icon) {
    QAbstractButton* padlock = MakePictureButton(
        parent, name, icon, QStringLiteral("Constrain Proportions"), 1200, 105, 330);
    padlock->setIconSize(QSize(16, 16));
    return padlock;
}

// The padlock that was pressed gives way to its twin in the same place. The focus goes along,
// so that the next Space turns it back instead of reaching a button further on.
void swapPadlock(QAbstractButton* pressed, QAbstractButton* twin) {
    // Asked before anything is hidden, because Qt moves the focus on when the widget that has it
    // hides. The twin is shown first, since a hidden widget cannot take the focus at once.
    const bool hadFocus = pressed->hasFocus();
    twin->setVisible(true);
    if (hadFocus) twin->setFocus();
    pressed->setVisible(false);
}

}  // namespace

frm_Resize::frm_Resize(QWidget* parent)
    : QDialog(parent, Forms::FixedBorder(Qt::Dialog)) {
    Forms::UseFormsFont(this);
    Q_INIT_RESOURCE(resize);
    setObjectName(QStringLiteral("frm_Resize"));
    setWindowTitle(QStringLiteral("Resize"));
    setFixedSize(Forms::PixelsX(4200), Forms::PixelsY(4320));
    createControls();
    Forms::SetSpoken(this, {
        {"fld_NSizeX", "The new width as a percentage of the old", "Width, percent"},
        {"fld_NSizeY", "The new height as a percentage of the old", "Height, percent"},
        {"bt_unlock", "Width and height are resized apart; press to keep their proportions"},
        {"bt_lock", "Width and height keep their proportions; press to resize them apart"},
        {"Picture1", "Width and height, joined by the padlock", "Proportions"},
        {"bt_Cancel", "Closes without resizing"},
        {"bt_OK", "Resizes the graphic by the percentages"},
    });
    if (parent) move(parent->geometry().center() - rect().center());
    Load();
}

void frm_Resize::ShowModal(QWidget* owner) {
    // Closed, its widgets go once the events come round, after the resized picture is painted.
    const auto later = [](frm_Resize* closed) { closed->deleteLater(); };
    const std::unique_ptr<frm_Resize, decltype(later)> dialog(new frm_Resize(owner), later);
    // The result of exec is not needed: Load sets ResizeDone to 0 and ResizeImage sets it to 1, so
    // the flag tells whether a resize took place.
    dialog->exec();
}

void frm_Resize::createControls() {
    createPercentControls();
    // The number is that of the heading's label: this block makes Label1 to Label4 and the next
    // Label5 to Label8, while Label9 and Label10 are the percent signs.
    createSizeBlock({1, QStringLiteral("Actual Size"), QStringLiteral("lbl_AS"), 1500},
                    m_actualResolution, m_actual8Dots, m_actual12Dots);
    createSizeBlock({5, QStringLiteral("New Size"), QStringLiteral("lbl_NS"), 2580},
                    m_newResolution, m_new8Dots, m_new12Dots);

    QPushButton* cancel =
        MakeCommandButton(this, QStringLiteral("bt_Cancel"), QStringLiteral("&Cancel"), 120, 3780);
    QPushButton* ok =
        MakeCommandButton(this, QStringLiteral("bt_OK"), QStringLiteral("&OK"), 2985, 3780);
    // Enter presses OK whichever button has the focus.
    cancel->setAutoDefault(false);
    ok->setAutoDefault(false);
    ok->setDefault(true);

    m_sizeX->installEventFilter(this);
    m_sizeY->installEventFilter(this);
    // textChanged comes for setText as well as for typing, so a percentage copied into the height
    // field refreshes the labels too. It does not come when the new text equals the old.
    connect(m_sizeX, &QLineEdit::textChanged, this, &frm_Resize::fld_NSizeX_Change);
    connect(m_sizeY, &QLineEdit::textChanged, this, &frm_Resize::fld_NSizeY_Change);
    connect(m_unlock, &QAbstractButton::clicked, this, &frm_Resize::bt_unlock_Click);
    connect(m_lock, &QAbstractButton::clicked, this, &frm_Resize::bt_lock_Click);
    connect(ok, &QAbstractButton::clicked, this, &frm_Resize::bt_OK_Click);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

// The two percentage fields with their padlocks, and the picture that tells width from height.
void frm_Resize::createPercentControls() {
    m_sizeX = makePercentField(this, QStringLiteral("fld_NSizeX"), 300, 120);
    makeLabel(this, QStringLiteral("Label9"), QStringLiteral("%"), true, 840, 135, 180);
    m_unlock =
        makePadlock(this, QStringLiteral("bt_unlock"), QStringLiteral(":/icons/resize-unlock.svg"));
    m_lock =
        makePadlock(this, QStringLiteral("bt_lock"), QStringLiteral(":/icons/resize-lock.svg"));
    m_lock->setVisible(false);

    auto* picture = new PictureBox(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->move(Forms::PixelsX(240), Forms::PixelsY(480));
    picture->SetAutoSize(true);
    picture->SetPicture(
        Forms::IconOf(QStringLiteral(":/icons/resize-proportions.svg")).pixmap(48, 48).toImage());

    m_sizeY = makePercentField(this, QStringLiteral("fld_NSizeY"), 1080, 840);
    makeLabel(this, QStringLiteral("Label10"), QStringLiteral("%"), true, 1620, 855, 180);
    // The short lines are three pixels thick around their one-pixel line.
    makeLine(this, QStringLiteral("Line2"), Qt::Horizontal, 1020, 247, 180, 45);
    makeLine(this, QStringLiteral("Line3"), Qt::Vertical, 1343, 435, 45, 405);
    makeLine(this, QStringLiteral("Line1"), Qt::Horizontal, 120, 1380, 3960, 30);
}

// A bold heading over three rows of captions with their values.
void frm_Resize::createSizeBlock(const SizeBlock& block, QLabel*& resolution, QLabel*& size8Dots,
                                 QLabel*& size12Dots) {
    const auto labelName = [](int number) { return QStringLiteral("Label%1").arg(number); };
    makeLabel(this, labelName(block.firstLabel), block.heading, true, 120, block.topTwips, 1800);
    const QString captions[] = {QStringLiteral("Resolution"), QStringLiteral("Size (8 dots/mm)"),
                                QStringLiteral("Size (12 dots/mm)")};
    const QString valueNames[] = {QStringLiteral("Res"), QStringLiteral("8Dots"),
                                  QStringLiteral("12Dots")};
    QLabel** values[] = {&resolution, &size8Dots, &size12Dots};
    for (int row = 0; row < 3; ++row) {
        // For the block at 2580 the rows start at 2880, 3120 and 3360; the last ends at 3615,
        // above the buttons at 3780.
        const double top = block.topTwips + 300 + 240 * row;
        makeLabel(this, labelName(block.firstLabel + 1 + row), captions[row], false, 240, top,
                  1800);
        *values[row] = makeLabel(this, block.valuePrefix + valueNames[row], QString(), false,
                                 kValueLeft, top, kValueWidth);
    }
}

void frm_Resize::Load() {
    using namespace VarGlobais;
    m_actualResolution->setText(Functions::SizeInDots(ImageWidth, ImageHeight));
    m_actual8Dots->setText(Functions::SizeInMm(ImageWidth, ImageHeight, 8));
    m_actual12Dots->setText(Functions::SizeInMm(ImageWidth, ImageHeight, 12));
    m_newResolution->setText(m_actualResolution->text());
    m_new8Dots->setText(m_actual8Dots->text());
    m_new12Dots->setText(m_actual12Dots->text());
    // Each of these two calls can run its change handler. The first finds the height field still
    // empty; the second works out the labels from both fields, over the copies made above. An
    // image without width or height ends up as Invalid Size.
    m_sizeX->setText(QStringLiteral("100"));
    m_sizeY->setText(QStringLiteral("100"));
    m_sizeX->setSelection(0, int(m_sizeX->text().size()));
    ResizeDone = 0;
    m_unlock->setVisible(true);
    m_lock->setVisible(false);
    m_sizeY->setEnabled(true);
}

bool frm_Resize::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == m_sizeX || watched == m_sizeY)) {
        auto* field = static_cast<QLineEdit*>(watched);
        field->setSelection(0, int(field->text().size()));
    }
    return QDialog::eventFilter(watched, event);
}

// isHidden tells of the padlock's own setting. isVisible would also be false while the dialog
// itself is not shown, as during Load.
bool frm_Resize::constrained() const { return !m_lock->isHidden(); }

// The sides are rounded down: 50 percent of 333 dots is 166. The fields are read as bt_OK_Click
// reads them, so the preview matches the size that OK asks for.
Functions::NewSize frm_Resize::typedNewSize() const {
    return Functions::NewSizeFor(Numbers::LeadingNumber(m_sizeX->text()),
                                 Numbers::LeadingNumber(m_sizeY->text()), VarGlobais::ImageWidth,
                                 VarGlobais::ImageHeight);
}

// The height follows a usable width even when the height it had gave no size; the labels then
// show what both fields give together.
void frm_Resize::fld_NSizeX_Change() {
    // A width percentage of 0 is not copied, so the height keeps its last one while the labels
    // show Invalid Size. The labels are refreshed below in any case, because an equal height text
    // sends no change of its own.
    if (constrained() && typedNewSize().ValidWidth) m_sizeY->setText(m_sizeX->text());
    showTypedNewSize();
}

void frm_Resize::fld_NSizeY_Change() { showTypedNewSize(); }

void frm_Resize::showTypedNewSize() {
    const Functions::NewSize size = typedNewSize();
    // The members change only for a size with both sides above 0; after an invalid entry they
    // still hold the last valid one.
    if (!size.Valid) return showInvalidSize();
    m_newWidth = size.Width;
    m_newHeight = size.Height;
    ShowNewSize();
}

void frm_Resize::ShowNewSize() {
    m_newResolution->setText(Functions::SizeInDots(m_newWidth, m_newHeight));
    m_new8Dots->setText(Functions::SizeInMm(m_newWidth, m_newHeight, 8));
    m_new12Dots->setText(Functions::SizeInMm(m_newWidth, m_newHeight, 12));
    // A size over the limit keeps its figures and only turns red: 300 dots at 250 percent show as
    // 750. Black is set again each time because an earlier entry may have left the labels red.
    const bool tooLarge = !Functions::WithinImageLimit(m_newWidth, m_newHeight);
    for (QLabel* label : {m_newResolution, m_new8Dots, m_new12Dots})
        setTextColour(label, tooLarge ? Qt::red : Qt::black);
}

// Also reached with percentages above 0 when a side rounds down to nothing, as 1 percent of 80
// dots does.
void frm_Resize::showInvalidSize() {
    for (QLabel* label : {m_newResolution, m_new8Dots, m_new12Dots})
        label->setText(QStringLiteral("Invalid Size"));
    for (QLabel* label : {m_newResolution, m_new8Dots, m_new12Dots}) setTextColour(label, Qt::red);
}

void frm_Resize::bt_unlock_Click() {
    swapPadlock(m_unlock, m_lock);
    // The press joins the two sides, so the height field is closed to typing; setText still works
    // on it. The width's text is copied even when it gives no size.
    m_sizeY->setEnabled(false);
    m_sizeY->setText(m_sizeX->text());
}

void frm_Resize::bt_lock_Click() {
    swapPadlock(m_lock, m_unlock);
    // The height keeps the percentage it was given while joined, so the labels stay right without
    // a refresh.
    m_sizeY->setEnabled(true);
}

void frm_Resize::bt_OK_Click() {
    const double widthPercent = Numbers::LeadingNumber(m_sizeX->text());
    const double heightPercent = Numbers::LeadingNumber(m_sizeY->text());
    // ResizeImage asserts that the size is allowed, so this check has to come first. When refused,
    // the dialog stays open with the texts as typed.
    if (!Functions::AcceptNewSize(widthPercent, heightPercent)) return;
    {
        // The block ends the busy cursor before the dialog closes.
        const Forms::BusyCursor busy(this);
        Functions::ResizeImage(widthPercent, heightPercent);
    }
    accept();
}
