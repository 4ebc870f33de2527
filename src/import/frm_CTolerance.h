#pragma once

#include "forms/NoEscapeDialog.h"

class QLineEdit;

// Asks for the colour tolerance of the converter, 0 to 100.
class frm_CTolerance : public NoEscapeDialog {
    Q_OBJECT

public:
    explicit frm_CTolerance(QWidget* parent = nullptr);

private:
    void createControls();
    void Load();
    void bt_OK_Click();

    QLineEdit* m_field = nullptr;
};
