/*
 * Declares a modal-style dialog that its constructor fills completely.
 */
#pragma once

#include <QDialog>

class frm_About : public QDialog {
    Q_OBJECT

public:
    explicit frm_About(QWidget* parent = nullptr);
};
