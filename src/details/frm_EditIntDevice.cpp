/*
 * Lets the user choose the destination device of the open document from three radio buttons. The
 * device code is read from VarGlobais when the dialog is built and written back only when OK is
 * clicked. In between, the choice lives in the button group, whose ids are the Device values.
 */
#include "details/frm_EditIntDevice.h"

#include "details/DeviceCodes.h"
#include "document/VarGlobais.h"
#include "forms/CommandButton.h"
#include "forms/DialogLayout.h"
#include "forms/Forms.h"
#include "forms/Spoken.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

using DeviceCodes::Device;

frm_EditIntDevice::frm_EditIntDevice(QWidget* parent)
    : QDialog(parent, Forms::FixedBorder(Qt::Dialog)) {
    Forms::UseFormsFont(this);
    setWindowTitle(QStringLiteral("Edit Destination Device"));
    setFixedSize(Forms::PixelsX(2715), Forms::PixelsY(1755));
    // Creates m_devices, which Load uses, so it must run before it.
    createControls();
    Forms::SetSpoken(this, {
        {"chk_Default", "The printer's own choice of memory"},
        {"chk_DRAM", "The printer's DRAM, R:"},
        {"chk_Optional", "The printer's optional memory, B:"},
        {"bt_Cancel", "Closes, keeping the device"},
        {"bt_OK", "Gives the graphic the chosen device"},
    });
    Load();
    DialogLayout::CentreOnOwner(this);
}

void frm_EditIntDevice::createControls() {
    DialogLayout::AddLabel(this, QStringLiteral("Label1"),
                           QStringLiteral("Select Destination Device"), 120, 120, 2295);
    struct OptionDesign {
        const char* name;
        const char* caption;
        Device device;
        double top;
    };
    static const OptionDesign options[] = {
        {"chk_Default", "&None/Default", Device::Default, 480},
        {"chk_DRAM", "&DRAM", Device::Dram, 720},
        {"chk_Optional", "Optional &Memory", Device::OptionalMemory, 960},
    };
    m_devices = new QButtonGroup(this);
    for (const OptionDesign& design : options) {
        auto* option = new QRadioButton(QString::fromLatin1(design.caption), this);
        option->setObjectName(QString::fromLatin1(design.name));
        Forms::PlaceTwips(option, 240, design.top, 1935, 255);
        // The Device value serves as the button's id, which lets Load find the button for a device
        // and bt_OK_Click turn the checked id back into a device without a table. The values must
        // not be negative, because QButtonGroup reports -1 when nothing is checked.
        m_devices->addButton(option, int(design.device));
    }
    QPushButton* cancel =
        MakeCommandButton(this, QStringLiteral("bt_Cancel"), QStringLiteral("&Cancel"), 120, 1320);
    QPushButton* ok =
        MakeCommandButton(this, QStringLiteral("bt_OK"), QStringLiteral("&OK"), 1560, 1320);
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &frm_EditIntDevice::bt_OK_Click);
}

void frm_EditIntDevice::Load() {
    // A code that stands for none of the known devices leaves every button unchecked.
    if (const std::optional<Device> device = DeviceCodes::DeviceOfCode(VarGlobais::DeviceCode))
        m_devices->button(int(*device))->setChecked(true);
}

void frm_EditIntDevice::bt_OK_Click() {
    // With nothing checked the id is -1 and the code stays as it was, so OK on a document with an
    // unknown device code does not overwrite it.
    if (const int selected = m_devices->checkedId(); selected >= 0)
        VarGlobais::DeviceCode = DeviceCodes::CodeOfDevice(Device(selected));
    accept();
}
