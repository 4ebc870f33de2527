/*
 * Shows a small dialog that edits VarGlobais::ColorTolerance. The constructor builds the controls
 * and then fills the field from that global. OK writes the global back only after the text has
 * been read as a tolerance, and Cancel leaves it as it was.
 */
#include "import/frm_CTolerance.h"

#include "document/VarGlobais.h"
#include "forms/CommandButton.h"
#include "forms/Forms.h"
#include "forms/Spoken.h"
#include "tones/ColourProcessing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm_CTolerance::frm_CTolerance(QWidget* parent)
    : NoEscapeDialog(parent, Forms::FixedBorder(Qt::Dialog)) {
    Forms::UseFormsFont(this);
    setObjectName(QStringLiteral("frm_CTolerance"));
    setWindowTitle(QStringLiteral("Color Tolerance"));
    setFixedSize(Forms::PixelsX(2865), Forms::PixelsY(2340));
    createControls();
    // The names are those given with setObjectName, so a renamed control must be renamed here too.
    Forms::SetSpoken(this, {
        {"fld_CTolerance", "How far from the picked colour a colour may lie and still turn black",
         "Color tolerance, 0 to 100"},
        {"bt_Cancel", "Closes, keeping the tolerance"},
        {"bt_OK", "Keeps the tolerance typed"},
    });
    // Comes after createControls, since it fills m_field.
    Load();
}

void frm_CTolerance::createControls() {
    auto* prompt = new QLabel(QStringLiteral("Color tolerance (0-100)"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    Forms::PlaceTwips(prompt, 120, 120, 1815, 255);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("fld_CTolerance"));
    // Room for 100, but letters still fit, so bt_OK_Click has to check the text.
    m_field->setMaxLength(3);
    Forms::PlaceTwips(m_field, 2160, 80, 615, 285);

    auto* explanation = new QLabel(
        QStringLiteral("Color Tolerance means the acceptable colors nearest to the selected "
                       "color. The selected color (and others in the color tolerance range) "
                       "will change to black, the other colors will change to white."),
        this);
    explanation->setObjectName(QStringLiteral("Label2"));
    explanation->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    explanation->setWordWrap(true);
    QFont bold = explanation->font();
    bold.setBold(true);
    explanation->setFont(bold);
    Forms::PlaceTwips(explanation, 120, 480, 2655, 1455);

    QPushButton* cancel =
        MakeCommandButton(this, QStringLiteral("bt_Cancel"), QStringLiteral("&Cancel"), 120, 1920);
    QPushButton* ok =
        MakeCommandButton(this, QStringLiteral("bt_OK"), QStringLiteral("&OK"), 1680, 1920);
    // Enter in the field then presses OK.
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &frm_CTolerance::bt_OK_Click);
}

void frm_CTolerance::Load() {
    m_field->setText(QString::number(VarGlobais::ColorTolerance));
    // Selects the old value, so that typing replaces it.
    m_field->setSelection(0, int(m_field->text().size()));
    m_field->setFocus();
}

// The dialog stays open until the text gives a tolerance or the user cancels.
void frm_CTolerance::bt_OK_Click() {
    const std::optional<qint16> tolerance = ToleranceFromText(m_field->text());
    if (!tolerance) {
        Forms::MsgBox(QStringLiteral("Color tolerance must be a number (0-100)."),
                      Forms::StyleCritical, QStringLiteral("Color Tolerance"));
        // Ready to be typed over.
        m_field->setFocus();
        m_field->selectAll();
        return;
    }
    // Set before accept() ends the dialog, so the caller finds the new value once exec() returns.
    VarGlobais::ColorTolerance = *tolerance;
    accept();
}
