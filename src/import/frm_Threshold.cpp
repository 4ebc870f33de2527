/*
 * Asks for a level with a slider and a number box that mirror one another, and calls the given
 * preview for the opening level and each later change. The number box is the source: Level reads
 * it, and its signal drives the preview. OK keeps the level in g_lastLevel for the next window;
 * Cancel leaves that as it was.
 */
#include "import/frm_Threshold.h"

#include "forms/CommandButton.h"
#include "forms/DialogLayout.h"
#include "forms/Forms.h"
#include "forms/Spoken.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <utility>

namespace {

int g_lastLevel = 128;

}  // namespace

frm_Threshold::frm_Threshold(Preview preview, QWidget* parent)
    : QDialog(parent, Forms::FixedBorder(Qt::Dialog)), m_preview(std::move(preview)) {
    Forms::UseFormsFont(this);
    setObjectName(QStringLiteral("frm_Threshold"));
    setWindowTitle(QStringLiteral("Threshold"));
    setFixedSize(Forms::PixelsX(4320), Forms::PixelsY(1110));
    createControls();
    Forms::SetSpoken(this, {
        {"sld_Level", "Pixels darker than the level turn black"},
        {"spn_Level", "The level typed, 0 to 255", "Level"},
        {"btn_Cancel", "Closes, putting back what was shown"},
        {"btn_OK", "Keeps the dots of the level"},
    });
    // Set before the preview is connected, so that opening previews once, through the call at the
    // end. That call is needed because setting the value the box already holds, 0 at first, sends
    // no signal.
    m_spin->setValue(g_lastLevel);
    connect(m_spin, &QSpinBox::valueChanged, this, &frm_Threshold::levelChanged);
    m_slider->setFocus();
    DialogLayout::BesideOwner(this);
    levelChanged(g_lastLevel);
}

void frm_Threshold::createControls() {
    QLabel* label = DialogLayout::AddLabel(this, QStringLiteral("lbl_Level"),
                                           QStringLiteral("&Level:"), 120, 135, 600);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("sld_Level"));
    m_slider->setRange(0, 255);
    m_slider->setPageStep(16);
    Forms::PlaceTwips(m_slider, 720, 120, 2655, 285);
    label->setBuddy(m_slider);

    m_spin = new QSpinBox(this);
    m_spin->setObjectName(QStringLiteral("spn_Level"));
    // The same range as the slider's; with another, one control would clamp the value and push it
    // back to the other.
    m_spin->setRange(0, 255);
    Forms::PlaceTwips(m_spin, 3480, 90, 720, 345);

    QPushButton* cancel = MakeCommandButton(this, QStringLiteral("btn_Cancel"),
                                            QStringLiteral("&Cancel"), 120, 615);
    QPushButton* ok =
        MakeCommandButton(this, QStringLiteral("btn_OK"), QStringLiteral("&OK"), 3105, 615);
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Each control follows the other; a value set to the one it holds changes nothing, so the
    // preview runs once for each new level.
    connect(m_slider, &QSlider::valueChanged, m_spin, &QSpinBox::setValue);
    // Moving the slider from 128 to 130 sets the box to 130, which sets the slider to 130 again
    // and stops there.
    connect(m_spin, &QSpinBox::valueChanged, m_slider, &QSlider::setValue);
}

int frm_Threshold::Level() const { return m_spin->value(); }

void frm_Threshold::levelChanged(int level) {
    // An empty function would throw when called.
    if (m_preview) m_preview(level);
}

void frm_Threshold::accept() {
    g_lastLevel = Level();
    QDialog::accept();
}
