#pragma once

#include <QDialog>

class QLabel;

// What is known about the open document, with the editors of its internal name and device.
class frm_Details : public QDialog {
    Q_OBJECT

public:
    explicit frm_Details(QWidget* parent = nullptr);

private:
    void createControls();
    void createValueLabels();
    void createButtons();
    void Load();
    void bt_EditName_Click();
    void bt_DestDev_Click();
    void showDeviceName();

    QLabel* valueLabel(const char* name) const;
};
