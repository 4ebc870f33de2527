/*
 * Runs the main window: its buttons, keyboard commands, context menu, drops, title and size.
 * Buttons and actions pass their work through Forms::RunCommand to the handlers in other files,
 * and those come back through the Functions at the end, which read the VarGlobais globals and
 * reach the window by Instance(). FitToImage sizes the window to the picture and enables the
 * editing buttons, so these stay off until a document is shown. Undo steps arrive by the history's
 * Moved signal and refresh the title and the fit.
 */
#include "app/frm_Dotwright.h"

#include "app/AfterChange.h"
#include "app/FileCommands.h"
#include "app/PutBack.h"
#include "batch/SentForms.h"
#include "app/WrittenForms.h"
#include "app/frm_About.h"
#include "details/frm_Details.h"
#include "document/Numbers.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/NativePath.h"
#include "forms/Commands.h"
#include "forms/Forms.h"
#include "forms/Icons.h"
#include "forms/MainWindowLink.h"
#include "forms/PictureBox.h"
#include "forms/PictureButton.h"
#include "forms/ScreenBound.h"
#include "forms/ScreenPlace.h"
#include "forms/ShownProcedures.h"
#include "forms/Spoken.h"
#include "forms/WhenOnScreen.h"
#include "printer/FetchedGraphic.h"
#include "raster/NibbleCodec.h"
#include "raster/Render.h"
#include "raster/Rotation.h"
#include "raster/ShownImage.h"
#include "resize/frm_Resize.h"
#include "send/frm_PrinterGraphics.h"
#include "send/frm_SendToPrinter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

namespace {

// The buttons that need a document; FitToImage turns them on. The names must match those in
// createControls, since the lookups are used without a test.
const char* const kEditingButtonOrder[] = {"bt_Details", "bt_Redim",   "bt_RotLeft",
                                           "bt_RotRight", "bt_SaveGRF", "bt_Crop"};

// "Undo Rotate Left", or "Undo" alone when the step has no name.
QString stepCommandText(const char* command, const QString& step) {
    const QString text = QString::fromLatin1(command);
    return step.isEmpty() ? text : text + u' ' + step;
}

constexpr int kCopiedTipMs = 2000;

}  // namespace

frm_Dotwright::frm_Dotwright(QWidget* parent)
    : QWidget(parent, Forms::FixedBorder(Qt::Window)) {
    Forms::UseFormsFont(this);
    Q_INIT_RESOURCE(app);
    // Instance() finds the window through this link alone, so it is set before the controls and
    // commands are made.
    MainWindowLink::Register(this);
    setObjectName(QStringLiteral("frm_Dotwright"));
    setWindowIcon(Forms::IconOf(QStringLiteral(":/icons/dotwright.svg")));
    SetSizeTwips(2925, 4305);
    setAcceptDrops(true);
    createControls();
    // Needs the buttons, as the commands take their texts and their state from them; Load, further
    // down, looks the buttons up too.
    createCommands();
    connect(&m_history, &DocumentHistory::Moved, this, &frm_Dotwright::showHistoryStep);
    Load();
}

// Takes the window out of the link, so that Instance() does not reach a destroyed one.
frm_Dotwright::~frm_Dotwright() { MainWindowLink::Unregister(this); }

frm_Dotwright* frm_Dotwright::Instance() {
    return qobject_cast<frm_Dotwright*>(MainWindowLink::Widget());
}

void frm_Dotwright::SetSizeTwips(double widthTwips, double heightTwips) {
    m_widthTwips = widthTwips;
    m_heightTwips = heightTwips;
    setFixedSize(Forms::PixelsX(widthTwips), Forms::PixelsY(heightTwips));
}

// Cuts the window to what its screen can show and gives the picture scroll bars where it no longer
// fits. The argument is the outer frame from before the resize, from which the new place is worked
// out.
void frm_Dotwright::BoundToItsScreen(QRect before) {
    const QRect available = screen()->availableGeometry();
    // What the title bar and borders add to the client size. With 1920 x 1040 available and a
    // frame of 2 x 30, the client may take 1918 x 1010.
    const QSize frame = frameGeometry().size() - size();
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_graphView);
    const ScreenBound bound = BoundToScreen(size(), available.size() - frame, barWidth);
    if (bound.Client != size())
        SetSizeTwips(bound.Client.width() * Forms::TwipsPerPixelX(),
                     bound.Client.height() * Forms::TwipsPerPixelY());
    // The room that the window leaves GraphArea, with the margin on its right below it too.
    const int margin = Forms::PixelsX(770 - 600);
    // FitWindowToImage adds 770 twips to the picture's width and the view starts at 600, so 170
    // remain on the right; the same margin is kept below.
    const QSize room(bound.Client.width() - m_graphView->x() - margin,
                     bound.Client.height() - m_graphView->y() - margin);
    const bool scrolls = bound.ScrollsAcross || bound.ScrollsDown;
    // Bars as needed would stay once shown: the view would judge by its viewport, which they cut.
    const auto bar = [](bool needed) {
        return needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    };
    // Setting a policy lays the view out again, even when it stays.
    if (m_graphView->horizontalScrollBarPolicy() != bar(bound.ScrollsAcross))
        m_graphView->setHorizontalScrollBarPolicy(bar(bound.ScrollsAcross));
    if (m_graphView->verticalScrollBarPolicy() != bar(bound.ScrollsDown))
        m_graphView->setVerticalScrollBarPolicy(bar(bound.ScrollsDown));
    // Without bars the view is exactly as large as the picture; with them it fills the room and
    // the picture moves inside it.
    m_graphView->resize(scrolls ? room : m_graphArea->size());
    // A window not yet shown has no place on the screen to keep; ShowWithFile fits it again once
    // it is there.
    if (!isVisible()) return;
    move(ScreenPlace::ResizedInPlace(before, frameGeometry().size(), available).topLeft());
}

void frm_Dotwright::FitToImage(double widthTwips, double heightTwips, QSize area) {
    // Taken before the size changes, because BoundToItsScreen needs the old frame to place the new
    // one.
    const QRect frame = frameGeometry();
    // Everything the result depends on: the size asked for, the screen's free area, the frame, and
    // the window's present place and size. A change in one of them makes the comparison fail and
    // the window is fitted again.
    const Fit wanted{widthTwips, heightTwips, area, screen()->availableGeometry(),
                     frame.size() - size(), frame.topLeft(), size()};
    // A step that keeps the image's size leaves the window as it was fitted, unless it moved.
    if (m_fit == wanted && m_graphArea->size() == area &&
        QSize(m_graphArea->PixelWidth(), m_graphArea->PixelHeight()) == area)
        return;
    SetSizeTwips(widthTwips, heightTwips);
    m_graphArea->SetPixelSize(area.width(), area.height());
    BoundToItsScreen(frame);
    for (QAbstractButton* button : m_editingButtons) {
        button->setEnabled(true);
        button->setVisible(true);
    }
    // Stores the place and size the window ended with, not those it started from, so that the next
    // call with the same image finds itself equal. A window moved since then differs in its top
    // left corner.
    m_fit = Fit{widthTwips, heightTwips, area, wanted.Available, wanted.Frame,
                frameGeometry().topLeft(), size()};
}

// Makes the button column and the picture in its scroll view, then connects the clicks. The object
// names set here are what the rest of the class uses to find the buttons.
void frm_Dotwright::createControls() {
    struct ButtonDesign {
        const char* name;
        const char* icon;
        const char* toolTip;
        double top;
    };
    static const ButtonDesign buttons[] = {
        {"bt_OpenGRF", "open", "Open GRF File", 0},
        {"bt_SaveGRF", "save", "Save GRF File", 480},
        {"bt_Redim", "resize", "Resize Image", 960},
        {"bt_Crop", "crop", "Automatic Crop", 1440},
        {"bt_RotLeft", "rotate-left", "Rotate Left", 1920},
        {"bt_RotRight", "rotate-right", "Rotate Right", 2520},
        {"bt_Details", "details", "GRF File Detail", 3120},
        {"bt_About", "about", "About", 3720},
    };
    for (const ButtonDesign& design : buttons)
        MakePictureButton(this, QString::fromLatin1(design.name),
                          QStringLiteral(":/icons/%1.svg").arg(QLatin1String(design.icon)),
                          QString::fromLatin1(design.toolTip), 40, design.top);
    // The crop button starts disabled and hidden by its own design.
    QAbstractButton* crop = findChild<QAbstractButton*>(QStringLiteral("bt_Crop"));
    crop->setEnabled(false);
    crop->setVisible(false);
    for (const char* name : kEditingButtonOrder)
        m_editingButtons << findChild<QAbstractButton*>(QString::fromLatin1(name));

    m_graphView = new QScrollArea(this);
    m_graphView->setObjectName(QStringLiteral("GraphView"));
    m_graphView->setFrameShape(QFrame::NoFrame);
    m_graphView->move(Forms::PixelsX(600), Forms::PixelsY(40));
    // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
    m_graphArea = new PictureBox;
    m_graphArea->setObjectName(QStringLiteral("GraphArea"));
    m_graphView->setWidget(m_graphArea);
    // There is no picture yet, so the view takes no room until the first fit.
    m_graphView->resize(0, 0);
    m_graphArea->Show(ShownImage::Document());
    m_graphArea->SetPixelSize(0, 0);
    Forms::SetSpoken(this, {{"GraphArea", "The graphic, a screen pixel a dot", "Graphic"}});

    // Every click goes through RunCommand, as the keyboard commands do. The name must be that of
    // an existing button, since connect is given the result of the lookup as it is.
    const auto onClick = [this](const char* name, std::function<void()> command) {
        connect(findChild<QAbstractButton*>(QString::fromLatin1(name)), &QAbstractButton::clicked,
                this, [command = std::move(command)] { Forms::RunCommand(command); });
    };
    onClick("bt_OpenGRF", [this] { RunOpenCommand(*this); });
    onClick("bt_SaveGRF", [this] { RunSaveCommand(*this); });
    onClick("bt_About", [this] { bt_About_Click(); });
    onClick("bt_RotLeft", &Functions::RotateLeft);
    onClick("bt_RotRight", &Functions::RotateRight);
    onClick("bt_Crop", &Functions::AutoCrop);
    onClick("bt_Details", [this] { frm_Details(this).exec(); });
    onClick("bt_Redim", [this] { frm_Resize::ShowModal(this); });
}

// The keys are set one by one: the platforms' standard lists differ, and some lack a key.
void frm_Dotwright::createCommands() {
    const auto buttonCanAct = [this](const char* name) {
        QAbstractButton* button = findChild<QAbstractButton*>(QString::fromLatin1(name));
        // isHidden tells of the button's own state; isVisible would also be false while the window
        // itself is not shown.
        return [button] { return !button->isHidden() && button->isEnabled(); };
    };
    const auto buttonCommand = [this, buttonCanAct](const char* name,
                                                    const QList<QKeySequence>& keys) {
        QAbstractButton* button = findChild<QAbstractButton*>(QString::fromLatin1(name));
        // Clicks the button rather than calling its handler, so that key, menu and mouse take the
        // same path.
        addCommand(button->toolTip(), keys, buttonCanAct(name), [button] { button->click(); });
    };
    buttonCommand("bt_OpenGRF", {Qt::CTRL | Qt::Key_O});
    buttonCommand("bt_SaveGRF", {Qt::CTRL | Qt::Key_S});
    // The save button's state stands for there being a document, as it is off from Load until the
    // first fit.
    addCommand(QStringLiteral("Copy as ZPL"), {Qt::CTRL | Qt::SHIFT | Qt::Key_C},
               buttonCanAct("bt_SaveGRF"), [this] { copyGraphicField(); });
    addCommand(QStringLiteral("Put Back into Job"), {Qt::CTRL | Qt::SHIFT | Qt::Key_J},
               &Functions::CanPutBackIntoJob, &Functions::PutBackIntoJob);
    addCommand(QStringLiteral("Undo"), {Qt::CTRL | Qt::Key_Z},
               [this] { return m_history.CanUndo(); }, [this] { m_history.Undo(); });
    // Named for their steps ("Undo Rotate Left", "Redo Resize") when the menu lists them: no
    // other place shows the names, and a step is far more often taken than the menu opened.
    m_commands.back().text = [this] { return stepCommandText("Undo", m_history.UndoText()); };
    addCommand(QStringLiteral("Redo"), {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
               [this] { return m_history.CanRedo(); }, [this] { m_history.Redo(); });
    // back() is the entry that the addCommand just above appended, so the text must be set before
    // another command is added.
    m_commands.back().text = [this] { return stepCommandText("Redo", m_history.RedoText()); };
    buttonCommand("bt_Redim", {Qt::CTRL | Qt::Key_E});
    buttonCommand("bt_Crop", {Qt::CTRL | Qt::SHIFT | Qt::Key_X});
    buttonCommand("bt_RotLeft", {Qt::CTRL | Qt::Key_L});
    buttonCommand("bt_RotRight", {Qt::CTRL | Qt::Key_R});
    buttonCommand("bt_Details", {Qt::CTRL | Qt::Key_I});
    QAbstractButton* save = findChild<QAbstractButton*>(QStringLiteral("bt_SaveGRF"));
    addCommand(QStringLiteral("Send to Printer..."), {Qt::CTRL | Qt::Key_P},
               [save] { return !save->isHidden() && save->isEnabled(); },
               [this] { frm_SendToPrinter(GraphicInSendForm, this).exec(); });
    addCommand(QStringLiteral("Printer Graphics..."), {Qt::CTRL | Qt::SHIFT | Qt::Key_P},
               [] { return true; }, [this] { showPrinterGraphics(); });
    buttonCommand("bt_About", {Qt::Key_F1});
    addCommand(QStringLiteral("Quit"), {Qt::CTRL | Qt::Key_Q}, [] { return true; },
               [this] { close(); });
}

// Makes an action with its keys and lists it for the context menu. A command may be asked for by
// key at any time, so its test is part of the action and not only of the menu.
QAction* frm_Dotwright::addCommand(const QString& text, const QList<QKeySequence>& keys,
                                   std::function<bool()> canAct, std::function<void()> act) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutVisibleInContextMenu(true);
    // canAct is copied into the handler because the original is moved into m_commands below. It is
    // asked at the moment of the trigger, so a key pressed with nothing to act on does nothing.
    connect(action, &QAction::triggered, this, [canAct, act = std::move(act)] {
        if (canAct()) Forms::RunCommand(act);
    });
    // Adding the action to the window makes its keys work without a menu being open.
    addAction(action);
    m_commands.append({action, std::move(canAct)});
    return action;
}

// Asks each command now, and renews the texts that depend on the history just before they are
// shown.
QList<QAction*> frm_Dotwright::CommandsThatCanAct() const {
    QList<QAction*> ready;
    for (const Command& command : m_commands) {
        if (!command.canAct()) continue;
        if (command.text) {
            const QString text = command.text();
            if (text != command.action->text()) command.action->setText(text);
        }
        ready << command.action;
    }
    return ready;
}

void frm_Dotwright::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The menu borrows the actions; the window stays their owner, so they outlive this menu.
    menu.addActions(CommandsThatCanAct());
    menu.exec(event->globalPos());
}

void frm_Dotwright::OpenFileLater(const QString& path) {
    // Runs on the next turn of the event loop. With the window as context, the call is dropped if
    // the window is gone by then.
    QTimer::singleShot(0, this, [this, path] {
        Forms::RunCommand([this, &path] { OpenGivenFile(*this, path); });
    });
}

void frm_Dotwright::OpenFileOnceShown(const QString& path) {
    // The converter of a picture is centred on this window where the window manager put it.
    Forms::WhenOnScreen(this, [this, path] {
        Forms::RunCommand([this, &path] { OpenGivenFile(*this, path); });
    });
}

// Tries the file before the window appears, so that a file needing no question is there at the
// first sight of it. Any other file waits for OpenFileOnceShown, where messages have a window to
// belong to.
void frm_Dotwright::ShowWithFile(const QString& path) {
    const bool readBefore = !path.isEmpty() && OpenGivenFileUntold(*this, path);
    show();
    // Its frame is known once it is on the screen, and bounds it there.
    if (readBefore) Forms::WhenOnScreen(this, &Functions::FitWindowToImage);
    else if (!path.isEmpty()) OpenFileOnceShown(path);
}

// One local file; several files or anything else are refused.
std::optional<QString> frm_Dotwright::droppedFile(const QMimeData* data) {
    // Absent data counts as no URLs and is refused by the test for exactly one.
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return std::nullopt;
    const QUrl& url = urls.constFirst();
    // A URL with a host names a share on another machine, and toLocalFile keeps that host in the
    // path.
    if (!url.host().isEmpty()) return url.toLocalFile();
    // The URL's bytes, also where they are not text, name the file.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    // Decodes to bytes, not to text: "/tmp/a%20b.grf" gives "/tmp/a b.grf", and an escaped byte
    // that is not valid text is still passed on as that byte.
    return TextOfNativePath(QByteArray::fromPercentEncoding(encoded));
}

// Never as a move: the source would delete the file once it is dropped.
bool frm_Dotwright::acceptAsCopy(QDropEvent* event) {
    // Takes a copy if the source offers one, else a link. The action is set by hand because the
    // proposed one may be a move.
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (!(event->possibleActions() & action)) continue;
        event->setDropAction(action);
        event->accept();
        return true;
    }
    event->ignore();
    return false;
}

void frm_Dotwright::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData())) acceptAsCopy(event);
    else event->ignore();
}

// The drag's source waits until the drop returns; the open, with its questions, comes after.
void frm_Dotwright::dropEvent(QDropEvent* event) {
    // Tested again at the drop, since the path itself is needed now; a refused drop is ignored and
    // opens nothing.
    const std::optional<QString> path = droppedFile(event->mimeData());
    if (!path) return event->ignore();
    if (acceptAsCopy(event)) OpenFileLater(*path);
}

void frm_Dotwright::Load() {
    setWindowTitle(QStringLiteral("Dotwright 2 - [Untitled]"));
    // The crop button is missing from this list because createControls has already turned it off.
    static const char* const startHidden[] = {"bt_Details", "bt_SaveGRF", "bt_Redim", "bt_RotLeft",
                                              "bt_RotRight"};
    for (const char* name : startHidden)
        findChild<QAbstractButton*>(QString::fromLatin1(name))->setEnabled(false);
    for (const char* name : startHidden)
        findChild<QAbstractButton*>(QString::fromLatin1(name))->setVisible(false);
    VarGlobais::Modified = 0;
    Functions::FillNibbleBits();
}

// A question or a save that could not finish keeps the window, and the document, open.
void frm_Dotwright::closeEvent(QCloseEvent* event) {
    // Overwritten only when KeepOpenOnExit returns, so a command that RunCommand had to break off
    // leaves it true.
    bool keepOpen = true;
    Forms::RunCommand([this, &keepOpen] { keepOpen = KeepOpenOnExit(*this); });
    if (keepOpen) event->ignore();
    else event->accept();
}

void frm_Dotwright::bt_About_Click() {
    frm_About about(this);
    about.exec();
}

// One window at a time, beside this one; asked again, it comes to the front.
void frm_Dotwright::showPrinterGraphics() {
    // The window deletes itself on closing, so the member must be null again by then for a new one
    // to be made.
    if (!m_printerGraphics) {
        // As a label job's graphic: the save question, the reader's messages, the document.
        const auto open = [this](const GrfParseResult& parsed) {
            Forms::RunCommand([this, &parsed] {
                OpenWithoutFile(*this, [&parsed] {
                    for (const QString& message : parsed.Messages)
                        Forms::MsgBox(message, Forms::StyleCritical, QStringLiteral("Open File"));
                    // Messages and a record may come together: the messages are shown first and
                    // the graphic is opened all the same. Without a record nothing is opened and
                    // the result is false.
                    if (parsed.Record) Functions::OpenFetchedGraphic(*parsed.Record);
                    return parsed.Record.has_value();
                });
            });
        };
        m_printerGraphics = new frm_PrinterGraphics(open, this);
        m_printerGraphics->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_printerGraphics->show();
    // For a window that is already open, show alone would leave it behind the others.
    m_printerGraphics->raise();
    m_printerGraphics->activateWindow();
}

void frm_Dotwright::ShowTitleOf(const QString& filePath, bool modified) {
    // The title is refreshed at every edit and step, so both captions are built once for a path
    // and reused until it changes. For logo.grf they are "Dotwright 2 - [logo.grf]" and the same
    // with a star.
    if (!m_captions || m_captions->FilePath != filePath) {
        const QString name = ShownText(Functions::FileNameOfPath(filePath));
        const QString caption = QStringLiteral("Dotwright 2 - [") + name + u']';
        m_captions = Captions{filePath, caption, caption + u'*'};
    }
    setWindowTitle(modified ? m_captions->Modified : m_captions->Saved);
}

// The copy leaves nothing else on the screen, so a tooltip at the picture tells of it.
void frm_Dotwright::copyGraphicField() {
    // The inner call does the copying and returns the length that the message tells.
    const QString message = Functions::CopiedFieldMessage(Functions::CopyGraphicField());
    const QRect picture = m_graphView->rect();
    QToolTip::showText(m_graphView->mapToGlobal(picture.center()), message, m_graphView, picture,
                       kCopiedTipMs);
}

void frm_Dotwright::updateTitle() { Functions::UpdateTitle(); }

void frm_Dotwright::showChangedDocument() { Functions::ShowChangedDocument(); }

void frm_Dotwright::documentOpened() { m_history.Restart(); }

void frm_Dotwright::record(QUndoCommand* edit) { m_history.Push(edit); }

// The history is marked first and the title drawn after it, so that the title shows the state
// after the save.
void frm_Dotwright::documentSaved() {
    m_history.MarkSaved();
    Functions::UpdateTitle();
}

// The edit or the step back already put the document and its picture as they stand there.
void frm_Dotwright::showHistoryStep() {
    // RenderImage is left out here, unlike in ShowChangedDocument.
    Functions::UpdateTitle();
    Functions::FitWindowToImage();
}

namespace Functions {

void UpdateTitle() {
    using namespace VarGlobais;
    // The window is used without a test, so it must exist before any of these functions is called.
    frm_Dotwright::Instance()->ShowTitleOf(FilePath, Modified != 0);
}

void FitWindowToImage() {
    using namespace VarGlobais;
    const double tx = Forms::TwipsPerPixelX();
    const double ty = Forms::TwipsPerPixelY();
    // The 770 twips are the 600 left of the picture and a margin of 170. At 15 twips a pixel, an
    // image 400 dots wide gives 770 + 6000 = 6770, and one of 100 gives 2270, which is raised to
    // 3015 below.
    const double width = 770 + tx * ImageWidth;
    const double height = Numbers::RoundHalfEven(ImageHeight * ty + 470);
    // The least height, 4680, leaves room for the button column, whose last button starts at 3720
    // and is 495 high, ending at 4215.
    frm_Dotwright::Instance()->FitToImage(
        width < 3015 ? 3015 : width, height < 4680 ? 4680 : height,
        QSize(Forms::PixelsX(tx * ImageWidth), Forms::PixelsY(ImageHeight * ty)));
}

// The full refresh after a change: the window and the picture area are fitted before the image is
// drawn.
void ShowChangedDocument() {
    UpdateTitle();
    FitWindowToImage();
    RenderImage();
}

}  // namespace Functions
