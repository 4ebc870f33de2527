#pragma once

#include <QDialog>

// A modal window that the Escape key does not close: none of its buttons is bound to it.
class NoEscapeDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
