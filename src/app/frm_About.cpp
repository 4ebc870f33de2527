/*
 * Builds the About box: an icon and title, a rule, four centred lines and an OK button. The
 * constructor does all the work, placing the controls in twips in a window of fixed size, and the
 * button closes the dialog by accept. The Qt parent owns the controls, so none is deleted here.
 */
#include "app/frm_About.h"

#include "forms/CommandButton.h"
#include "forms/Forms.h"
#include "forms/Icons.h"
#include "forms/Spoken.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Spans the box with 60 twips left on each side: 60 + 3030 + 60 = 3150, the width of the window.
// The label is returned so that a caller can name it.
QLabel* addLine(QWidget* parent, const QString& text, double topTwips, bool bold) {
    auto* line = new QLabel(text, parent);
    QFont font = line->font();
    if (bold) {
        font.setPointSizeF(9.75);
        font.setBold(true);
    }
    line->setFont(font);
    line->setAlignment(Qt::AlignCenter);
    Forms::PlaceTwips(line, 60, topTwips, 3030, 255);
    return line;
}

}  // namespace

frm_About::frm_About(QWidget* parent)
    : QDialog(parent, Forms::FixedBorder(Qt::Dialog)) {
    Forms::UseFormsFont(this);
    setWindowTitle(QStringLiteral("About Dotwright"));
    setFixedSize(Forms::PixelsX(3150), Forms::PixelsY(2370));

    auto* icon = new QLabel(this);
    icon->setPixmap(Forms::IconOf(QStringLiteral(":/icons/dotwright.svg")).pixmap(32, 32));
    Forms::PlaceTwips(icon, 120, 120, 480, 480);
    icon->setAccessibleName(QStringLiteral("The program's icon"));
    icon->setAccessibleDescription(QStringLiteral("A label with bars on it"));

    auto* title = new QLabel(QStringLiteral("Dotwright 2"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: blue"));
    Forms::PlaceTwips(title, 660, 120, 2430, 480);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    Forms::PlaceTwips(rule, 60, 720, 3030, 30);

    addLine(this, QStringLiteral("Label graphics editor"), 840, true);
    addLine(this, QStringLiteral("Dotwright 2 project"), 1080, true);
    // The version is joined to its neighbours as adjacent literals, so DOTWRIGHT_VERSION must be
    // defined as a quoted string.
    addLine(this, QStringLiteral("Version " DOTWRIGHT_VERSION ", Dec 2026"), 1320, true)
        ->setObjectName(QStringLiteral("lbl_Release"));
    addLine(this, QStringLiteral("Free to use and share"), 1560, false);

    QPushButton* ok =
        MakeCommandButton(this, QStringLiteral("bt_Ok"), QStringLiteral("&OK"), 1935, 1860);
    ok->setDefault(true);
    Forms::SetSpoken(this, {{"bt_Ok", "Closes the About box"}});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Centres the box on its parent. The parent's geometry is in screen coordinates only if it is
    // a window itself.
    if (parent) move(parent->geometry().center() - rect().center());
}
