#pragma once

#include "raster/ResizeImage.h"

#include <QDialog>

class QAbstractButton;
class QLabel;
class QLineEdit;

// The dialog in which the user gives the new size of the image as two percentages.
class frm_Resize : public QDialog {
    Q_OBJECT

public:
    explicit frm_Resize(QWidget* parent = nullptr);

    // The Resize command: shows the dialog over owner and, after a resize, shows the new image.
    static void ShowModal(QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SizeBlock {
        int firstLabel;
        QString heading;
        QString valuePrefix;
        double topTwips;
    };

    void createControls();
    void createPercentControls();
    void createSizeBlock(const SizeBlock& block, QLabel*& resolution, QLabel*& size8Dots,
                         QLabel*& size12Dots);
    void Load();

    void fld_NSizeX_Change();
    void fld_NSizeY_Change();
    Functions::NewSize typedNewSize() const;
    void showTypedNewSize();
    void ShowNewSize();
    void showInvalidSize();
    bool constrained() const;

    void bt_unlock_Click();
    void bt_lock_Click();
    void bt_OK_Click();

    QLineEdit* m_sizeX = nullptr;
    QLineEdit* m_sizeY = nullptr;
    QAbstractButton* m_unlock = nullptr;
    QAbstractButton* m_lock = nullptr;
    QLabel* m_actualResolution = nullptr;
    QLabel* m_actual8Dots = nullptr;
    QLabel* m_actual12Dots = nullptr;
    QLabel* m_newResolution = nullptr;
    QLabel* m_new8Dots = nullptr;
    QLabel* m_new12Dots = nullptr;

    double m_newWidth = 0;
    double m_newHeight = 0;
};
