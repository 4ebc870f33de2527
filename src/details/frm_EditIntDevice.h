#pragma once

#include <QDialog>

class QButtonGroup;

// Edits the destination device of the document; only OK writes it.
class frm_EditIntDevice : public QDialog {
    Q_OBJECT

public:
    explicit frm_EditIntDevice(QWidget* parent = nullptr);

private:
    void createControls();
    void Load();
    void bt_OK_Click();

    QButtonGroup* m_devices = nullptr;  // the option of each device, its id the device
};
