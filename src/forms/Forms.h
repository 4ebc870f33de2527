#pragma once

#include "document/Refusal.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class CommonDialog;

// The platform layer: message boxes, file dialogs, cursors, twips and pixels.
namespace Forms {

constexpr int StyleCritical = Refusal::Critical;
constexpr int StyleCriticalYesNo = Refusal::CriticalYesNo;
constexpr int StyleQuestionYesNo = 36;  // question icon, Yes and No
constexpr int ResultOK = 1;
constexpr int ResultYes = 6;
constexpr int ResultNo = 7;

// prompt, style (16, 20 or 36), title -> the button pressed: 1 OK, 6 Yes, 7 No
using MsgBoxHandler = std::function<int(const QString& prompt, int style, const QString& title)>;
void SetMsgBoxHandler(MsgBoxHandler handler);  // an empty handler restores the real box
int MsgBox(const QString& prompt, int style, const QString& title);
// A core procedure's refusal or question, in a message box.
int MsgBox(const Refusal& refusal);

// The handler reads the dialog's settings, sets FileName and FilterIndex as a user would,
// and returns false for Cancel.
using FileDialogHandler = std::function<bool(CommonDialog& dialog, bool forSave)>;
void SetFileDialogHandler(FileDialogHandler handler);  // an empty handler restores the real dialog
bool ShowFileDialog(CommonDialog& dialog, bool forSave);

// The hourglass on one window while the object lives; the window's pointer comes back after.
class BusyCursor {
public:
    explicit BusyCursor(QWidget* window);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_hadCursor = false;
    QCursor m_previous;
};

// A fixed single border with a title and a close box, no minimise or maximise button.
constexpr Qt::WindowFlags FixedBorder(Qt::WindowType kind) {
    return kind | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

double TwipsPerPixelX();
double TwipsPerPixelY();
int PixelsX(double twips);
int PixelsY(double twips);

// The windows are laid out in twips for a small dialog font: each of the program's own windows
// takes the platform's font at that size. Message boxes and file dialogs keep the application's
// font, which follows the desktop; a top-level window inherits no font from its owner.
void UseFormsFont(QWidget* window);

// Places a child by its left, top, width and height in twips.
void PlaceTwips(QWidget* control, double left, double top, double width, double height);

}  // namespace Forms
