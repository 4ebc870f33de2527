#include "app/frm_Dotwright.h"

#include "app/AfterChange.h"
#include "app/FileCommands.h"
#include "app/frm_About.h"
#include "details/frm_Details.h"
#include "forms/Numbers.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "forms/PictureBox.h"
#include "forms/PictureButton.h"
#include "forms/WhenOnScreen.h"
#include "raster/AutoCrop.h"
#include "raster/NibbleCodec.h"
#include "raster/Render.h"
#include "raster/Rotation.h"
#include "resize/frm_Resize.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

const char* const kEditingButtonOrder[] = {"bt_Details", "bt_Redim",   "bt_RotLeft",
                                           "bt_RotRight", "bt_SaveGRF", "bt_Crop"};

}  // namespace

frm_Dotwright::frm_Dotwright(QWidget* parent)
    : QWidget(parent, Forms::FixedBorder(Qt::Window)) {
    Forms::UseFormsFont(this);
    Q_INIT_RESOURCE(app);
    MainWindowLink::Register(this);
    setObjectName(QStringLiteral("frm_Dotwright"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/dotwright.svg")));
    SetSizeTwips(2925, 4305);
    setAcceptDrops(true);
    createControls();
    createCommands();
    Load();
}

frm_Dotwright::~frm_Dotwright() { MainWindowLink::Unregister(this); }

frm_Dotwright* frm_Dotwright::Instance() {
    return qobject_cast<frm_Dotwright*>(MainWindowLink::Widget());
}

void frm_Dotwright::SetSizeTwips(double widthTwips, double heightTwips) {
    m_widthTwips = widthTwips;
    m_heightTwips = heightTwips;
    setFixedSize(Forms::PixelsX(widthTwips), Forms::PixelsY(heightTwips));
}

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

    m_graphArea = new PictureBox(this);
    m_graphArea->setObjectName(QStringLiteral("GraphArea"));
    m_graphArea->move(Forms::PixelsX(600), Forms::PixelsY(40));
    m_graphArea->SetPixelSize(0, 0);

    connect(findChild<QAbstractButton*>(QStringLiteral("bt_OpenGRF")), &QAbstractButton::clicked,
            this, [this] { RunOpenCommand(*this); });
    connect(findChild<QAbstractButton*>(QStringLiteral("bt_SaveGRF")), &QAbstractButton::clicked,
            this, [this] { RunSaveCommand(*this); });
    connect(findChild<QAbstractButton*>(QStringLiteral("bt_About")), &QAbstractButton::clicked,
            this, &frm_Dotwright::bt_About_Click);
    connect(findChild<QAbstractButton*>(QStringLiteral("bt_RotLeft")), &QAbstractButton::clicked,
            this, &Functions::RotateLeft);
    connect(findChild<QAbstractButton*>(QStringLiteral("bt_RotRight")), &QAbstractButton::clicked,
            this, &Functions::RotateRight);
    connect(findChild<QAbstractButton*>(QStringLiteral("bt_Crop")), &QAbstractButton::clicked,
            this, &Functions::AutoCrop);
    connect(findChild<QAbstractButton*>(QStringLiteral("bt_Details")), &QAbstractButton::clicked,
            this, [this] { frm_Details(this).exec(); });
    connect(findChild<QAbstractButton*>(QStringLiteral("bt_Redim")), &QAbstractButton::clicked,
            this, [this] { frm_Resize::ShowModal(this); });
}

// The keys are set one by one: the platforms' standard lists differ, and some lack a key.
void frm_Dotwright::createCommands() {
    const auto buttonCommand = [this](const char* name, const QList<QKeySequence>& keys) {
        QAbstractButton* button = findChild<QAbstractButton*>(QString::fromLatin1(name));
        addCommand(button->toolTip(), keys,
                   [button] { return !button->isHidden() && button->isEnabled(); },
                   [button] { button->click(); });
    };
    buttonCommand("bt_OpenGRF", {Qt::CTRL | Qt::Key_O});
    buttonCommand("bt_SaveGRF", {Qt::CTRL | Qt::Key_S});
    addCommand(QStringLiteral("Undo"), {Qt::CTRL | Qt::Key_Z},
               [this] { return m_history.CanUndo(); }, [this] { m_history.Undo(); });
    addCommand(QStringLiteral("Redo"), {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
               [this] { return m_history.CanRedo(); }, [this] { m_history.Redo(); });
    buttonCommand("bt_Redim", {Qt::CTRL | Qt::Key_E});
    buttonCommand("bt_Crop", {Qt::CTRL | Qt::SHIFT | Qt::Key_X});
    buttonCommand("bt_RotLeft", {Qt::CTRL | Qt::Key_L});
    buttonCommand("bt_RotRight", {Qt::CTRL | Qt::Key_R});
    buttonCommand("bt_Details", {Qt::CTRL | Qt::Key_I});
    buttonCommand("bt_About", {Qt::Key_F1});
    addCommand(QStringLiteral("Quit"), {Qt::CTRL | Qt::Key_Q}, [] { return true; },
               [this] { close(); });
}

void frm_Dotwright::addCommand(const QString& text, const QList<QKeySequence>& keys,
                               std::function<bool()> canAct, std::function<void()> act) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, [canAct, act = std::move(act)] {
        if (canAct()) act();
    });
    addAction(action);
    m_commands.append({action, std::move(canAct)});
}

QList<QAction*> frm_Dotwright::CommandsThatCanAct() const {
    QList<QAction*> ready;
    for (const Command& command : m_commands)
        if (command.canAct()) ready << command.action;
    return ready;
}

void frm_Dotwright::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addActions(CommandsThatCanAct());
    menu.exec(event->globalPos());
}

void frm_Dotwright::OpenFileLater(const QString& path) {
    QTimer::singleShot(0, this, [this, path] { OpenGivenFile(*this, path); });
}

void frm_Dotwright::OpenFileOnceShown(const QString& path) {
    // The converter of a picture is centred on this window where the window manager put it.
    Forms::WhenOnScreen(this, [this, path] { OpenGivenFile(*this, path); });
}

// One local file; several files or anything else are refused.
std::optional<QString> frm_Dotwright::droppedFile(const QMimeData* data) {
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return std::nullopt;
    return urls.constFirst().toLocalFile();
}

// Never as a move: the source would delete the file once it is dropped.
bool frm_Dotwright::acceptAsCopy(QDropEvent* event) {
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
    const std::optional<QString> path = droppedFile(event->mimeData());
    if (!path) return event->ignore();
    if (acceptAsCopy(event)) OpenFileLater(*path);
}

void frm_Dotwright::Load() {
    setWindowTitle(QStringLiteral("Dotwright 2 - [Untitled]"));
    static const char* const startHidden[] = {"bt_Details", "bt_SaveGRF", "bt_Redim", "bt_RotLeft",
                                              "bt_RotRight"};
    for (const char* name : startHidden)
        findChild<QAbstractButton*>(QString::fromLatin1(name))->setEnabled(false);
    for (const char* name : startHidden)
        findChild<QAbstractButton*>(QString::fromLatin1(name))->setVisible(false);
    VarGlobais::Modified = 0;
    Functions::FillNibbleBits();
}

QList<QAbstractButton*> frm_Dotwright::EditingButtons() const {
    QList<QAbstractButton*> editing;
    for (const char* name : kEditingButtonOrder)
        editing << findChild<QAbstractButton*>(QString::fromLatin1(name));
    return editing;
}

void frm_Dotwright::closeEvent(QCloseEvent* event) {
    if (KeepOpenOnExit(*this)) event->ignore();
    else event->accept();
}

void frm_Dotwright::bt_About_Click() {
    frm_About about(this);
    about.exec();
}

Surface& frm_Dotwright::linkedGraphArea() { return *m_graphArea; }

void frm_Dotwright::updateTitle() { Functions::UpdateTitle(); }

void frm_Dotwright::showChangedDocument() { Functions::ShowChangedDocument(); }

void frm_Dotwright::documentOpened() { m_history.Restart(); }

namespace Functions {

void UpdateTitle() {
    using namespace VarGlobais;
    frm_Dotwright::Instance()->History().Follow();
    const QString mark = Modified == 0 ? QString() : QStringLiteral("*");
    frm_Dotwright::Instance()->setWindowTitle(QStringLiteral("Dotwright 2 - [") +
                                              FileNameOfPath(FilePath) + u']' + mark);
}

void FitWindowToImage() {
    using namespace VarGlobais;
    frm_Dotwright* window = frm_Dotwright::Instance();
    const double tx = Forms::TwipsPerPixelX();
    const double ty = Forms::TwipsPerPixelY();
    MainWindowLink::Repaint();
    const double width = 770 + tx * ImageWidth;
    const double height = Numbers::RoundHalfEven(ImageHeight * ty + 470);
    window->SetSizeTwips(width < 3015 ? 3015 : width, height < 4680 ? 4680 : height);
    window->GraphArea()->SetPixelSize(Forms::PixelsX(tx * ImageWidth),
                                      Forms::PixelsY(ImageHeight * ty));
    for (QAbstractButton* button : window->EditingButtons()) {
        button->setEnabled(true);
        button->setVisible(true);
    }
    MainWindowLink::Repaint();
}

void ShowChangedDocument() {
    UpdateTitle();
    FitWindowToImage();
    RenderImage();
}

}  // namespace Functions
