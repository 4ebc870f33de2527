#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// Edits the internal name of the document; only OK writes it.
class frm_EditIntName : public QDialog {
    Q_OBJECT

public:
    explicit frm_EditIntName(QWidget* parent = nullptr);

private:
    void createControls();
    void Load();
    void btn_OK_Click();

    QLabel* m_actualName = nullptr;
    QLineEdit* m_newName = nullptr;
    QCheckBox* m_addGrf = nullptr;
};
