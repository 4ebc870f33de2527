/*
 * Lets the user rename the document's graphic in a small fixed-size dialog. The constructor builds
 * the controls first, because Load then fills them from VarGlobais::InternalName, split into base
 * name and extension. OK checks the base name, joins it with the extension again and stores the
 * result in that same global; Cancel only closes the dialog and leaves the global as it was.
 */
#include "details/frm_EditIntName.h"

#include "details/InternalNames.h"
#include "document/VarGlobais.h"
#include "forms/CommandButton.h"
#include "forms/DialogLayout.h"
#include "forms/Forms.h"
#include "forms/Spoken.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Edit Internal Name");

}  // namespace

frm_EditIntName::frm_EditIntName(QWidget* parent) : QDialog(parent, Forms::FixedBorder(Qt::Dialog)) {
    Forms::UseFormsFont(this);
    setWindowTitle(kTitle);
    setFixedSize(Forms::PixelsX(3210), Forms::PixelsY(1620));
    createControls();
    // The keys match the object names given in createControls, so renaming a control there means
    // renaming its entry here.
    Forms::SetSpoken(this, {
        {"fld_NewName", "Up to eight characters the printer stores the graphic under"},
        {"chk_GRF", "Adds the extension .GRF to the name"},
        {"btn_Cancel", "Closes, keeping the name"},
        {"btn_OK", "Gives the graphic the new name"},
    });
    Load();
    DialogLayout::CentreOnOwner(this);
}

void frm_EditIntName::createControls() {
    DialogLayout::AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Actual Name"), 120,
                           120, 1095);
    m_actualName =
        DialogLayout::AddLabel(this, QStringLiteral("lbl_ActualName"), {}, 1320, 120, 1815);
    QFont bold = m_actualName->font();
    bold.setBold(true);
    m_actualName->setFont(bold);
    QLabel* newNameLabel = DialogLayout::AddLabel(this, QStringLiteral("Label2"),
                                                  QStringLiteral("&New Name"), 120, 480, 1095);
    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("fld_NewName"));
    // The limit covers the base name alone, as the extension is joined on later. It also cuts text
    // set by Load, so a longer stored name appears whole only in the label above.
    m_newName->setMaxLength(8);
    Forms::PlaceTwips(m_newName, 1320, 480, 1815, 285);
    newNameLabel->setBuddy(m_newName);
    m_addGrf = new QCheckBox(QStringLiteral("&Add GRF extension"), this);
    m_addGrf->setObjectName(QStringLiteral("chk_GRF"));
    m_addGrf->setChecked(true);
    Forms::PlaceTwips(m_addGrf, 1320, 840, 1815, 255);
    QPushButton* cancel =
        MakeCommandButton(this, QStringLiteral("btn_Cancel"), QStringLiteral("&Cancel"), 120, 1200);
    QPushButton* ok =
        MakeCommandButton(this, QStringLiteral("btn_OK"), QStringLiteral("&OK"), 2040, 1200);
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &frm_EditIntName::btn_OK_Click);
}

void frm_EditIntName::Load() {
    const QString& name = VarGlobais::InternalName;
    m_actualName->setText(name);
    m_addGrf->setChecked(InternalNames::HasGrfExtension(name));
    m_newName->setText(InternalNames::BaseName(name));
    // Selects the whole name, so that typing replaces it at once.
    m_newName->setSelection(0, int(m_newName->text().size()));
    m_newName->setFocus();
}

void frm_EditIntName::btn_OK_Click() {
    const QString baseName = m_newName->text();
    // A refused name leaves both the dialog open and the stored name untouched.
    if (!InternalNames::IsAllowedBaseName(baseName)) {
        Forms::MsgBox(QStringLiteral("Incorrect internal name :\n"
                                     "   * Cannot be empty;\n"
                                     "   * Can use only letters, numbers and '_'."),
                      Forms::StyleCritical, kTitle);
        // Ready to be typed over.
        m_newName->setFocus();
        m_newName->selectAll();
        return;
    }
    const auto extension =
        m_addGrf->isChecked() ? InternalNames::Extension::Grf : InternalNames::Extension::None;
    // Stored before accept, so the new name is in place when the dialog reports its result.
    VarGlobais::InternalName = InternalNames::WithExtension(baseName, extension);
    accept();
}
