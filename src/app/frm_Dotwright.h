#pragma once

#include "app/DocumentHistory.h"
#include "forms/CommonDialog.h"
#include "forms/MainWindowLink.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class PictureBox;
class QAbstractButton;
class QAction;
class QMimeData;
class QScrollArea;
class frm_PrinterGraphics;

// The main window: a column of picture buttons and the picture box that shows the document at
// one screen pixel per dot. It is the main window that the layers below reach through the link.
class frm_Dotwright : public QWidget, private MainWindowLink {
    Q_OBJECT

public:
    explicit frm_Dotwright(QWidget* parent = nullptr);
    ~frm_Dotwright() override;

    static frm_Dotwright* Instance();  // the main window that exists, or null

    PictureBox* GraphArea() const { return m_graphArea; }
    CommonDialog& CommonDialog1() { return m_commonDialog; }

    double WidthTwips() const { return m_widthTwips; }
    double HeightTwips() const { return m_heightTwips; }
    void SetSizeTwips(double widthTwips, double heightTwips);
    // Keeps the window within the available area of its screen, where GraphArea then scrolls,
    // centred where its frame stood before it changed its size.
    void BoundToItsScreen(QRect before);
    // The window takes the size it wants for an image that GraphArea shows at area pixels,
    // bound to its screen, and the editing buttons appear.
    void FitToImage(double widthTwips, double heightTwips, QSize area);

    // The caption for the file and its mark; the two captions of a file are built once.
    void ShowTitleOf(const QString& filePath, bool modified);

    // The six editing buttons, in the order in which a shown document enables them.
    const QList<QAbstractButton*>& EditingButtons() const { return m_editingButtons; }

    DocumentHistory& History() { return m_history; }

    // Opens the file as the Open command does, from the event loop once the caller has returned.
    void OpenFileLater(const QString& path);
    // The same for a window just shown, once it is on the screen.
    void OpenFileOnceShown(const QString& path);
    // Shows the window with the file given at its start, if any: a GRF file that opens without a
    // word is read before, so that the first paint is its picture at its size; any other file
    // opens once the window is on the screen, where its messages and windows come over it.
    void ShowWithFile(const QString& path);

    // The commands whose keys would act now, in the order the context menu lists them, each
    // named as it stands.
    QList<QAction*> CommandsThatCanAct() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Command {
        QAction* action;
        std::function<bool()> canAct;
        std::function<QString()> text;  // its name as it stands, for one named by its step
    };
    // What the window was last fitted to, on which screen and in which frame, and the place and
    // size it took.
    struct Fit {
        double WidthTwips;
        double HeightTwips;
        QSize Area;
        QRect Available;
        QSize Frame;
        QPoint Place;
        QSize Client;
        bool operator==(const Fit&) const = default;
    };

    QWidget* linkedWidget() override { return this; }
    void updateTitle() override;
    void showChangedDocument() override;
    void documentOpened() override;
    void record(QUndoCommand* edit) override;
    void documentSaved() override;
    void showHistoryStep();

    void createControls();
    void createCommands();
    QAction* addCommand(const QString& text, const QList<QKeySequence>& keys,
                        std::function<bool()> canAct, std::function<void()> act);
    static std::optional<QString> droppedFile(const QMimeData* data);
    static bool acceptAsCopy(QDropEvent* event);
    void Load();
    void bt_About_Click();
    void copyGraphicField();
    void showPrinterGraphics();

    PictureBox* m_graphArea = nullptr;
    QScrollArea* m_graphView = nullptr;  // holds GraphArea, with scroll bars where it is cut
    QList<QAbstractButton*> m_editingButtons;
    CommonDialog m_commonDialog;
    DocumentHistory m_history;
    QList<Command> m_commands;
    std::optional<Fit> m_fit;
    QPointer<frm_PrinterGraphics> m_printerGraphics;
    struct Captions {
        QString FilePath;
        QString Saved;
        QString Modified;
    };
    std::optional<Captions> m_captions;
    double m_widthTwips = 0;
    double m_heightTwips = 0;
};
