#pragma once

#include "forms/NoEscapeDialog.h"

#include <QSize>

class PictureBox;
class QAbstractButton;

// Turns the picture named by FilePath black and white around a picked colour and transfers it
// into the document. Constructing it loads the picture and throws Failure when the picture
// cannot be read; a picture over the size limit is refused and the window never shows.
class frm_ConverteGRF : public NoEscapeDialog {
    Q_OBJECT

public:
    explicit frm_ConverteGRF(QWidget* parent = nullptr);
    ~frm_ConverteGRF() override;

    static frm_ConverteGRF* Instance();  // the converter that is open, or null

    PictureBox& ConvertArea() const { return *m_convertArea; }

    int exec() override;
    void done(int result) override;

private:
    void createControls();
    void Load();
    bool refusedOverLimit(QSize pictureSize);
    void fitToPicture();
    void ConvertArea_MouseDown(double x, double y);
    void bt_Reload_Click();
    void bt_Tolerance_Click();
    void bt_Convert_Click();
    void bt_Transfer_Click();
    void bt_Cancel_Click();

    PictureBox* m_convertArea = nullptr;
    PictureBox* m_swatch = nullptr;
    QAbstractButton* m_transfer = nullptr;
    bool m_refused = false;
};
