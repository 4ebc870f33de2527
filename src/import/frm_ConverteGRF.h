#pragma once

#include "forms/NoEscapeDialog.h"
#include "import/ShownMethod.h"
#include "raster/ShownPicture.h"
#include "tones/ToneMethods.h"

#include <QImage>
#include <QSize>

#include <optional>

class PictureBox;
class QAbstractButton;
class QAction;
class QLabel;
class QScrollArea;

// Turns the picture named by FilePath black and white around a picked colour and transfers it
// into the document. Constructing it loads the picture and throws Failure when the picture
// cannot be read; a picture over the size limit is refused and the window never shows. Its
// commands turn the picture as loaded into dots by a threshold or a dither, or invert the dots
// shown; the Menu key, Shift+F10 and bt_Methods list them. lbl_Method names the method shown,
// and holding the backslash key shows the picture as loaded.
class frm_ConverteGRF : public NoEscapeDialog {
    Q_OBJECT

public:
    explicit frm_ConverteGRF(QWidget* parent = nullptr);
    ~frm_ConverteGRF() override;

    static frm_ConverteGRF* Instance();  // the converter that is open, or null

    PictureBox& ConvertArea() const { return *m_convertArea; }
    // The picture ConvertArea shows, with what the converter's commands drew over it.
    ShownPicture& ConvertedPicture() { return m_picture; }
    // The picture as loaded, before any conversion.
    const QImage& LoadedPicture() const { return m_loaded; }
    // Whether the load refused the picture over the size limit, so that it is never shown.
    bool Refused() const { return m_refused; }

    int exec() override;
    void done(int result) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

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
    void createCommands();
    QAction* addCommand(const char* name, const QString& text, const QKeySequence& key);
    void showCommandMenu(const QPoint& globalPosition);
    QPoint keyboardMenuPosition() const;
    void mnu_Threshold_Click();
    void mnu_Invert_Click();
    void showResult(const DotBits& dots, const ShownMethod& method);
    void showMethod(const ShownMethod& method);
    void showLoaded(bool loaded);
    void nameMethod();
    void setResultShown(bool shown);
    const Luminance& tones();

    ShownPicture m_picture;
    ShownPicture m_original;  // the picture as loaded, shown while the backslash key is held
    QScrollArea* m_convertView = nullptr;
    PictureBox* m_convertArea = nullptr;
    QLabel* m_method = nullptr;
    ShownMethod m_shownMethod;
    bool m_showingLoaded = false;
    PictureBox* m_swatch = nullptr;
    QAbstractButton* m_transfer = nullptr;
    QList<QAction*> m_commands;  // in the order the menu lists them
    QAction* m_invert = nullptr;
    QImage m_loaded;  // the picture as it was loaded, which every method starts from
    std::optional<Luminance> m_tones;
    bool m_refused = false;
};

namespace Functions {
// PictureToGrf for the picture of the converter window that is open.
void PictureToGrf();
}  // namespace Functions
