/*
 * Runs the converter window: it loads the picture named by FilePath, lets the commands draw over
 * m_picture, and hands m_picture to Functions::TransferPicture. Threshold and dithers start from
 * m_loaded, so they replace one another, while Invert reads the dots m_picture holds now. The
 * commands also keep two things in step with the pixels: whether there is a result to transfer or
 * invert, and the method's name. Callers learn the outcome from VarGlobais::ConvertStatus as well
 * as from the dialog's result.
 */
#include "import/frm_ConverteGRF.h"

#include "document/Numbers.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "forms/DialogLayout.h"
#include "forms/Forms.h"
#include "forms/Icons.h"
#include "forms/PictureBox.h"
#include "forms/PictureButton.h"
#include "forms/ScreenBound.h"
#include "forms/ScreenFit.h"
#include "forms/Spoken.h"
#include "import/frm_CTolerance.h"
#include "import/frm_Threshold.h"
#include "raster/PictureFiles.h"
#include "tones/ColourProcessing.h"
#include "tones/PictureToConvert.h"
#include "tones/PictureToGrf.h"
#include "tones/ShownDots.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace {

// Not owned. Set at the end of the constructor, so it does not yet name this window while Load()
// runs, and a load that throws leaves it untouched.
frm_ConverteGRF* g_converter = nullptr;

QImage swatchFace(int side) {
    return Forms::IconOf(QStringLiteral(":/icons/import-extract.svg"))
        .pixmap(side, side)
        .toImage();
}

}  // namespace

frm_ConverteGRF::frm_ConverteGRF(QWidget* parent)
    : NoEscapeDialog(parent, Forms::FixedBorder(Qt::Window)) {
    Forms::UseFormsFont(this);
    // Registers the icons before createControls asks for them; Qt does not do this by itself for
    // resources linked in from a static library.
    Q_INIT_RESOURCE(import);
    setObjectName(QStringLiteral("frm_ConverteGRF"));
    setWindowTitle(QStringLiteral("GRF Converter"));
    setModal(true);
    createControls();
    createCommands();
    // Comes after createControls, as Load uses m_transfer, the picture box and its view.
    Load();
    g_converter = this;
}

frm_ConverteGRF::~frm_ConverteGRF() {
    // The test keeps an older window, destroyed late, from clearing the pointer to a newer one.
    if (g_converter == this) g_converter = nullptr;
}

frm_ConverteGRF* frm_ConverteGRF::Instance() { return g_converter; }

void frm_ConverteGRF::createControls() {
    struct ButtonDesign {
        const char* name;
        const char* icon;
        const char* toolTip;
        double left;
        double top;
        void (frm_ConverteGRF::*click)();
    };
    static const ButtonDesign buttons[] = {
        {"bt_Reload", "reload", "Reload", 45, 0, &frm_ConverteGRF::bt_Reload_Click},
        {"bt_Tolerance", "tolerance", "Color Tolerance", 40, 1200,
         &frm_ConverteGRF::bt_Tolerance_Click},
        {"bt_Convert", "convert", "Color Processing", 40, 1800,
         &frm_ConverteGRF::bt_Convert_Click},
        {"bt_Transfer", "transfer", "Convert to GRF", 40, 2400,
         &frm_ConverteGRF::bt_Transfer_Click},
        {"bt_Cancel", "cancel", "Cancel", 40, 3000, &frm_ConverteGRF::bt_Cancel_Click},
    };
    for (const ButtonDesign& design : buttons) {
        QAbstractButton* button = MakePictureButton(
            this, QString::fromLatin1(design.name),
            QStringLiteral(":/icons/import-%1.svg").arg(QLatin1String(design.icon)),
            QString::fromLatin1(design.toolTip), design.left, design.top);
        connect(button, &QAbstractButton::clicked, this, design.click);
    }
    // The name must match its row in the table above, or the pointer would be null when Load hides
    // the button.
    m_transfer = findChild<QAbstractButton*>(QStringLiteral("bt_Transfer"));
    // Ours, in the room under the Part's buttons: the commands of the menu, for the mouse.
    QAbstractButton* methods = MakePictureButton(
        this, QStringLiteral("bt_Methods"), QStringLiteral(":/icons/import-methods.svg"),
        QStringLiteral("Threshold, Dithers and Invert (Menu key or Shift+F10)"), 40, 3510);
    connect(methods, &QAbstractButton::clicked, this, [this, methods] {
        // Opens the menu at the button's top right corner, so the button stays visible.
        showCommandMenu(methods->mapToGlobal(QPoint(methods->width(), 0)));
    });

    m_swatch = new PictureBox(this);
    m_swatch->setObjectName(QStringLiteral("bt_Extract"));
    m_swatch->setToolTip(QStringLiteral("Main Color"));
    m_swatch->SetAutoSize(true);
    m_swatch->SetPicture(swatchFace(Forms::PixelsX(495)));
    m_swatch->move(Forms::PixelsX(40), Forms::PixelsY(600));

    m_convertView = new QScrollArea(this);
    m_convertView->setObjectName(QStringLiteral("ConvertView"));
    m_convertView->setFrameShape(QFrame::NoFrame);
    m_convertView->move(Forms::PixelsX(720), Forms::PixelsY(40));
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_convertArea = new PictureBox;
    m_convertArea->setObjectName(QStringLiteral("ConvertArea"));
    m_convertArea->Show(m_picture);
    m_convertView->setWidget(m_convertArea);
    m_method = new QLabel(this);
    m_method->setObjectName(QStringLiteral("lbl_Method"));
    m_method->setTextFormat(Qt::PlainText);
    m_method->setWordWrap(true);
    m_method->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Forms::SetSpoken(this, {
        {"bt_Extract", "The colour picked on the picture", "Main Color"},
        {"ConvertArea", "The picture; a click picks the colour under the pointer", "Picture"},
    });
    // The label starts empty, so it needs its spoken name from the beginning.
    nameMethod();
    // Any button on the picture picks a colour; the right one opens no menu there.
    m_convertArea->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(m_convertArea, &PictureBox::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
                ConvertArea_MouseDown(x, y);
            });
}

void frm_ConverteGRF::Load() {
    m_transfer->hide();
    // The tolerance is shared state; this drops the value an earlier converter left.
    VarGlobais::ColorTolerance = 0;
    // The header tells the size before any pixel is decoded, so a huge picture costs nothing.
    if (refusedOverLimit(PictureFiles::HeaderSize(VarGlobais::FilePath))) return;
    {
        // The block ends the busy cursor before the second size check can open a message box.
        const Forms::BusyCursor busy(this);
        m_loaded = PictureFiles::Load(VarGlobais::FilePath);
        m_picture.SetPicture(m_loaded, ShownPicture::Size::FitPicture);
        m_original.SetPicture(m_loaded, ShownPicture::Size::FitPicture);
        m_convertArea->SetPixelSize(m_picture.PixelWidth(), m_picture.PixelHeight());
        setWindowTitle(QStringLiteral("GRF Converter - [") +
                       Functions::FileNameOfPath(VarGlobais::FilePath) + u']');
    }
    fitToPicture();
    // Checks again with the size the box really took, as the first check knew only what the header
    // said. Nothing follows, so the result is not needed.
    refusedOverLimit(m_convertArea->size());
}

// Runs during construction, so it cannot stop an exec() that comes later; m_refused carries the
// refusal there.
bool frm_ConverteGRF::refusedOverLimit(QSize pictureSize) {
    const std::optional<Refusal> refused = OverLimitRefusal(pictureSize);
    if (!refused) return false;
    // Must be set before done(), which looks for this value and turns it into
    // kConverterLeftDocument.
    VarGlobais::ConvertStatus = VarGlobais::kConverterClosing;
    Forms::MsgBox(*refused);
    m_refused = true;
    done(Rejected);
    return true;
}

// A picture larger than the screen's room scrolls in its view, and the window keeps to the room.
void frm_ConverteGRF::fitToPicture() {
    const double areaWidth = m_convertArea->width() * Forms::TwipsPerPixelX();
    const double areaHeight = m_convertArea->height() * Forms::TwipsPerPixelY();
    // Sizes are in twips. At 15 twips a pixel, a picture 100 pixels wide gives 1500 + 885 = 2385,
    // so the least width of 2820 wins; one 200 wide gives 3885. The 885 and 535 take in the view's
    // own offset of 720 and 40.
    const double width = qMax(areaWidth + 885, 2820.0);
    const double height = qMax(Numbers::RoundHalfEven(areaHeight + 535), 4020.0);
    // The frame is taken off because setFixedSize below sets the size without it.
    const QSize room = screen()->availableGeometry().size().shrunkBy(Forms::FrameMarginsOf(this));
    const ScreenBound bound =
        BoundToScreen(QSize(Forms::PixelsX(width), Forms::PixelsY(height)), room,
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_convertView));
    setFixedSize(bound.Client);
    // The bars are fixed on or off, not left to the view, so that they agree with the window size
    // worked out in bound.
    const auto bar = [](bool needed) {
        return needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    };
    m_convertView->setHorizontalScrollBarPolicy(bar(bound.ScrollsAcross));
    m_convertView->setVerticalScrollBarPolicy(bar(bound.ScrollsDown));
    const bool scrolls = bound.ScrollsAcross || bound.ScrollsDown;
    // When scrolling, the view gets the window less the same 885 and 535 that were added above;
    // otherwise it fits the picture exactly.
    m_convertView->resize(scrolls ? bound.Client - QSize(Forms::PixelsX(885), Forms::PixelsY(535))
                                  : m_convertArea->size());
    // The name of the method under the picture, in the room the window leaves there.
    const QRect view = m_convertView->geometry();
    // QRect::bottom() is the last row inside the view, hence the + 1 to reach the first row below
    // it.
    const int top = view.bottom() + 1 + Forms::PixelsY(45);
    m_method->setGeometry(view.left(), top, bound.Client.width() - view.left() - Forms::PixelsX(60),
                          bound.Client.height() - top - Forms::PixelsY(30));
    // Comes last, as the position depends on the final size.
    DialogLayout::CentreOnOwner(this);
}

int frm_ConverteGRF::exec() {
    // done() has already run in the constructor, so starting the dialog now would show the window
    // that was refused.
    if (m_refused) return result();
    return NoEscapeDialog::exec();
}

void frm_ConverteGRF::done(int result) {
    // Cancel and a refusal both set kConverterClosing and then come through here, so the change of
    // status has this one place.
    if (VarGlobais::ConvertStatus == VarGlobais::kConverterClosing)
        VarGlobais::ConvertStatus = VarGlobais::kConverterLeftDocument;
    NoEscapeDialog::done(result);
}

void frm_ConverteGRF::ConvertArea_MouseDown(double x, double y) {
    m_swatch->SetBackColor(m_convertArea->Point(x, y));
    // Redraws the face over the new colour, which shows through its clear middle.
    m_swatch->Cls();
}

void frm_ConverteGRF::bt_Reload_Click() {
    const Forms::BusyCursor busy(this);
    // The box keeps the picture as loaded; clearing the drawing shows it untouched again.
    m_picture.Cls();
    // With no result left, transfer is hidden and Invert disabled again.
    setResultShown(false);
    showMethod(ShownMethod());
}

void frm_ConverteGRF::bt_Tolerance_Click() {
    frm_CTolerance tolerance(this);
    // The dialog writes VarGlobais::ColorTolerance itself, so its result is not needed. The
    // picture stays as it is until the next bt_Convert_Click.
    tolerance.exec();
}

void frm_ConverteGRF::bt_Convert_Click() {
    {
        const Forms::BusyCursor busy(this);
        ConvertToBlackAndWhite(m_picture, m_swatch->BackColor(), VarGlobais::ColorTolerance);
    }
    setResultShown(true);
    // Records the colour and tolerance of this run; a later pick or tolerance does not alter the
    // name until the next conversion.
    showMethod(ShownMethod::Band(m_swatch->BackColor(), VarGlobais::ColorTolerance));
}

void frm_ConverteGRF::bt_Transfer_Click() {
    {
        const Forms::BusyCursor busy(this);
        // Passes m_picture, not what the box shows, so the dots are transferred even while the
        // backslash key shows the loaded picture.
        Functions::TransferPicture(m_picture);
    }
    done(Accepted);
}

void frm_ConverteGRF::bt_Cancel_Click() {
    VarGlobais::ConvertStatus = VarGlobais::kConverterClosing;
    done(Rejected);
}

void frm_ConverteGRF::createCommands() {
    connect(addCommand("mnu_Threshold", QStringLiteral("Threshold..."), Qt::CTRL | Qt::Key_T),
            &QAction::triggered, this, &frm_ConverteGRF::mnu_Threshold_Click);
    const struct {
        const char* name;
        const char* text;
        QKeySequence key;
        ToneMethod method;
    } dithers[] = {
        {"mnu_DitherFloydSteinberg", "Dither (Floyd-Steinberg)", Qt::CTRL | Qt::Key_1,
         ToneMethod::FloydSteinberg},
        {"mnu_DitherAtkinson", "Dither (Atkinson)", Qt::CTRL | Qt::Key_2, ToneMethod::Atkinson},
        {"mnu_DitherOrdered", "Dither (Ordered)", Qt::CTRL | Qt::Key_3, ToneMethod::Ordered},
    };
    for (const auto& dither : dithers)
        connect(addCommand(dither.name, QString::fromLatin1(dither.text), dither.key),
                &QAction::triggered, this, [this, method = dither.method] {
                    const Forms::BusyCursor busy(this);
                    showResult(ToneDots(tones(), method), ShownMethod::Toned(method));
                });
    m_invert = addCommand("mnu_Invert", QStringLiteral("Invert"), Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    // There are no dots to invert until a command has made some; setResultShown enables it then.
    m_invert->setEnabled(false);
    connect(m_invert, &QAction::triggered, this, &frm_ConverteGRF::mnu_Invert_Click);

    // Kept out of m_commands, so the menu does not list the key that opens it.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(Qt::SHIFT | Qt::Key_F10);
    connect(menuKey, &QAction::triggered, this,
            [this] { showCommandMenu(keyboardMenuPosition()); });
    addAction(menuKey);
}

QAction* frm_ConverteGRF::addCommand(const char* name, const QString& text,
                                     const QKeySequence& key) {
    auto* command = new QAction(text, this);
    command->setObjectName(QString::fromLatin1(name));
    command->setShortcut(key);
    command->setShortcutVisibleInContextMenu(true);
    // Adding the action to the window makes its shortcut work with no menu open; m_commands is the
    // separate list the menu is filled from.
    addAction(command);
    m_commands << command;
    return command;
}

void frm_ConverteGRF::contextMenuEvent(QContextMenuEvent* event) {
    showCommandMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                : keyboardMenuPosition());
}

void frm_ConverteGRF::showCommandMenu(const QPoint& globalPosition) {
    QMenu menu(this);
    // The actions belong to the window, so they outlive this menu, which is gone when the method
    // returns.
    menu.addActions(m_commands);
    menu.exec(globalPosition);
}

// Under the pointer when it is over the window, else at the picture's corner.
QPoint frm_ConverteGRF::keyboardMenuPosition() const {
    const QPoint pointer = QCursor::pos();
    if (rect().contains(mapFromGlobal(pointer))) return pointer;
    return m_convertArea->mapToGlobal(QPoint(0, 0));
}

void frm_ConverteGRF::mnu_Threshold_Click() {
    // The pixels and their method are saved together, because the trial levels overwrite both and
    // a cancel has to restore both.
    const QImage shown = m_picture.Painted();
    const ShownMethod shownMethod = m_shownMethod;
    frm_Threshold threshold(
        [this](int level) {
            const Forms::BusyCursor busy(this);
            // Each level starts from the tones of the loaded picture, so trying 140 after 90 gives
            // the same dots as 140 at once.
            ShowDots(m_picture, ToneDots(tones(), ToneMethod::Threshold, level));
            showMethod(ShownMethod::Toned(ToneMethod::Threshold, level));
        },
        this);
    if (threshold.exec() == Accepted) {
        setResultShown(true);
    } else {
        // setResultShown is not called here: a result that was there before the dialog can still
        // be transferred, and without one the button stays hidden.
        PutBackPixels(m_picture, shown);
        showMethod(shownMethod);
    }
}

void frm_ConverteGRF::mnu_Invert_Click() {
    const Forms::BusyCursor busy(this);
    // Reads the dots now shown, so it works on a result of any method. "Atkinson" becomes
    // "Atkinson, inverted", and a second time "Atkinson" again.
    showResult(Inverted(DotBits::Read(m_picture, m_picture.PixelWidth(), m_picture.PixelHeight())),
               m_shownMethod.TurnedOver());
}

void frm_ConverteGRF::showResult(const DotBits& dots, const ShownMethod& method) {
    ShowDots(m_picture, dots);
    setResultShown(true);
    showMethod(method);
}

void frm_ConverteGRF::showMethod(const ShownMethod& method) {
    m_shownMethod = method;
    // While the loaded picture is shown the label stays empty; showLoaded(false) writes the name
    // from m_shownMethod later.
    if (!m_showingLoaded) m_method->setText(ShownMethodText(method));
    nameMethod();
}

// Empty, the label shows the picture as loaded, which a reader then says.
void frm_ConverteGRF::nameMethod() {
    m_method->setAccessibleName(m_method->text().isEmpty() ? QStringLiteral("The picture as loaded")
                                                           : QString());
}

// While the backslash key is held the box shows the picture as loaded; the dots stay as made.
void frm_ConverteGRF::showLoaded(bool loaded) {
    // changeEvent calls this whenever the window loses activation, mostly with nothing to change.
    if (loaded == m_showingLoaded) return;
    m_showingLoaded = loaded;
    m_convertArea->Show(loaded ? m_original : m_picture);
    m_method->setText(loaded ? QString() : ShownMethodText(m_shownMethod));
    nameMethod();
}

void frm_ConverteGRF::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Backslash) return NoEscapeDialog::keyPressEvent(event);
    // A held key repeats, and the repeats may come as pairs of release and press; skipping them in
    // both handlers keeps the picture from flickering.
    if (!event->isAutoRepeat()) showLoaded(true);
}

void frm_ConverteGRF::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Backslash) return NoEscapeDialog::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) showLoaded(false);
}

// A key let go in another window never reaches this one.
void frm_ConverteGRF::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) showLoaded(false);
    NoEscapeDialog::changeEvent(event);
}

void frm_ConverteGRF::setResultShown(bool shown) {
    m_transfer->setVisible(shown);
    m_invert->setEnabled(shown);
}

const Luminance& frm_ConverteGRF::tones() {
    // Worked out at first use and then kept. It cannot go stale, as m_loaded is set in Load and
    // not changed after.
    if (!m_tones) m_tones = Luminance::Of(m_loaded);
    return *m_tones;
}

namespace Functions {

void PictureToGrf() {
    // The caller must make sure a converter is open, because a release build drops this check and
    // the next line follows the pointer.
    Q_ASSERT(frm_ConverteGRF::Instance());
    PictureToGrf(frm_ConverteGRF::Instance()->ConvertedPicture());
}

}  // namespace Functions
