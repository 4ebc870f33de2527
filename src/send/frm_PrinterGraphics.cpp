/*
 * Turns each click on Refresh, Open or Delete into one exchange with a printer on a worker thread
 * and shows its result in the window. The three handlers hand runInBackground a work function,
 * which runs off the GUI thread, and a done function, which runs back on it; a shared result
 * object carries the data between the two. showListing stores the printer and its listing in
 * m_listed and m_listing, and Open and Delete act on that pair, not on the address typed since.
 * Busy allows one exchange at a time, and a send reported during one is remembered and answered
 * with a new listing afterwards.
 */
#include "send/frm_PrinterGraphics.h"

#include "forms/CommandButton.h"
#include "forms/DialogLayout.h"
#include "forms/Spoken.h"
#include "printer/PrinterGraphics.h"
#include "printer/PrinterSettings.h"
#include "printer/SendNotice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QThread>

namespace {

const QString kTitle = QStringLiteral("Printer Graphics");

// The locale is fixed so that the groups are commas whatever the system's language: 1234567 gives
// "1,234,567".
QString withGroups(qint64 number) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(number);
}

// Both values go into one arg call, which fills the markers in a single pass; with two chained
// calls, a "%2" inside a graphic's name would be taken for a marker.
QString rowOf(const StoredGraphic& graphic) {
    return QStringLiteral("%1, %2 bytes").arg(graphic.Name.Text(), withGroups(graphic.Bytes));
}

// "1,234,567 bytes free" for one device; each device named where several are listed.
QString freeText(const QList<DeviceMemory>& free) {
    // No devices gives an empty text, which leaves the label blank.
    QStringList parts;
    for (const DeviceMemory& memory : free)
        parts << (free.size() > 1 ? memory.Device + u' ' : QString()) +
                     withGroups(memory.FreeBytes) + QStringLiteral(" bytes free");
    return parts.join(QStringLiteral(", "));
}

// Beside the owner, on its right, so that a graphic opened from here stays in sight; over its
// middle where the screen has no room there.
void placeBesideOwner(QDialog* window) {
    // Without an owner the position is left to the window system.
    const QWidget* owner = window->parentWidget();
    if (!owner) return;
    const QRect frame = owner->frameGeometry();
    // What the frame adds to the owner's size stands in for this window's own frame, which is not
    // known before the window is shown.
    const QSize decoration = frame.size() - owner->size();
    const QRect room = owner->screen()->availableGeometry();
    // QRect::right() is the last column inside, so + 1 gives the first one outside. An owner frame
    // 800 wide at x = 100 has right() = 899 and the window would start at 900; if it takes 386
    // with its frame it ends at 1286, which fits a screen 1920 wide.
    if (frame.right() + 1 + window->width() + decoration.width() > room.right() + 1)
        return DialogLayout::CentreOnOwner(window);
    window->move(frame.right() + 1, frame.top());
}

// The result of a Refresh, filled by the worker and read once the thread has finished. Outcome
// keeps its default value when no address was found, so Printer has to be looked at first.
struct Listed {
    GraphicsPrinter Printer;
    ListingOutcome Outcome;
};

}  // namespace

// The order matters: createControls sets the object names that the spoken texts refer to, and Load
// fills the controls it made. The window is placed last, when its fixed size is known.
frm_PrinterGraphics::frm_PrinterGraphics(Opener opener, QWidget* parent)
    : QDialog(parent, Forms::FixedBorder(Qt::Dialog)), m_opener(std::move(opener)) {
    Forms::UseFormsFont(this);
    setObjectName(QStringLiteral("frm_PrinterGraphics"));
    setWindowTitle(kTitle);
    setFixedSize(Forms::PixelsX(5550), Forms::PixelsY(3990));
    createControls();
    Forms::SetSpoken(this, {
        {"cmb_Printer", "HOST or HOST:PORT of the printer whose graphics are listed",
         "Printer address"},
        {"lst_Graphics", "The graphics the printer stores, with their sizes", "Graphics stored"},
        {"lbl_Free", "The printer's free memory", "Free memory"},
        {"btn_Refresh", "Lists the graphics the printer stores"},
        {"btn_Open", "Opens the chosen graphic as a new document"},
        {"btn_Delete", "Deletes the chosen graphic from the printer"},
        {"btn_Close", "Closes the window, stopping a request under way"},
    });
    Load();
    placeBesideOwner(this);
    connect(&SendNotice::Instance(), &SendNotice::Sent, this,
            &frm_PrinterGraphics::listAgainAfterSend);
}

// A thread still running is stopped and waited for: each of its waits is bounded.
frm_PrinterGraphics::~frm_PrinterGraphics() {
    // m_worker is set from the start of an exchange until its finished handler has run, so null
    // means there is nothing to wait for.
    if (!m_worker) return;
    *m_cancelled = true;
    // A QThread must not be destroyed while it runs. The finished handler is still queued at this
    // point and is dropped with this object, so done is not called on a window that is going away,
    // and the thread has to be deleted here.
    m_worker->wait();
    delete m_worker;
}

void frm_PrinterGraphics::createControls() {
    DialogLayout::AddLabel(this, QStringLiteral("lbl_Printer"), QStringLiteral("Printer address:"),
                           120, 120, 4080);
    m_printer = new QComboBox(this);
    m_printer->setObjectName(QStringLiteral("cmb_Printer"));
    m_printer->setEditable(true);
    // Enter does not add the typed text to the list; the entries come from the stored recent
    // printers in Load.
    m_printer->setInsertPolicy(QComboBox::NoInsert);
    Forms::PlaceTwips(m_printer, 120, 390, 4080, 330);
    DialogLayout::AddLabel(this, QStringLiteral("lbl_Graphics"), QStringLiteral("Graphics stored:"),
                           120, 840, 4080);
    m_graphics = new QListWidget(this);
    m_graphics->setObjectName(QStringLiteral("lst_Graphics"));
    Forms::PlaceTwips(m_graphics, 120, 1110, 4080, 2370);
    m_free = DialogLayout::AddLabel(this, QStringLiteral("lbl_Free"), QString(), 120, 3570, 4080);

    m_refresh = MakeCommandButton(this, QStringLiteral("btn_Refresh"), QStringLiteral("&Refresh"),
                                  4335, 360);
    m_refresh->setDefault(true);
    m_open =
        MakeCommandButton(this, QStringLiteral("btn_Open"), QStringLiteral("&Open"), 4335, 1110);
    m_delete = MakeCommandButton(this, QStringLiteral("btn_Delete"), QStringLiteral("&Delete"),
                                 4335, 1605);
    QPushButton* close = MakeCommandButton(this, QStringLiteral("btn_Close"),
                                           QStringLiteral("&Close"), 4335, 3465);
    // In a dialog, a push button with autoDefault becomes the default when it gets the focus.
    // Without this line, Enter could press Delete or Close instead of Refresh.
    for (QPushButton* button : {m_open, m_delete, close}) button->setAutoDefault(false);
    connect(m_refresh, &QPushButton::clicked, this, &frm_PrinterGraphics::btn_Refresh_Click);
    // The field's completion takes Enter for itself once the text is an address it offers.
    connect(m_printer->lineEdit(), &QLineEdit::returnPressed, this,
            &frm_PrinterGraphics::btn_Refresh_Click);
    connect(m_open, &QPushButton::clicked, this, &frm_PrinterGraphics::btn_Open_Click);
    connect(m_delete, &QPushButton::clicked, this, &frm_PrinterGraphics::btn_Delete_Click);
    connect(close, &QPushButton::clicked, this, &frm_PrinterGraphics::reject);
    connect(m_graphics, &QListWidget::itemSelectionChanged, this,
            &frm_PrinterGraphics::enableCommands);
    // Activating a row does not pass through the Open button, so its disabled state does not hold
    // this back; btn_Open_Click makes its own checks.
    connect(m_graphics, &QListWidget::itemActivated, this, &frm_PrinterGraphics::btn_Open_Click);
}

void frm_PrinterGraphics::Load() {
    m_printer->addItems(PrinterSettings::RecentPrinters());
    // The last printer is offered, selected, so that typing another replaces it.
    m_printer->lineEdit()->selectAll();
    m_printer->setFocus();
    // Nothing is listed yet, so this leaves Refresh enabled and Open and Delete disabled.
    enableCommands();
}

// Derives the buttons from Busy and the chosen row, so it has to be called after a change to
// m_worker, m_listing or the selection.
void frm_PrinterGraphics::enableCommands() {
    const bool chosen = !Busy() && chosenGraphic().has_value();
    m_refresh->setEnabled(!Busy());
    m_open->setEnabled(chosen);
    m_delete->setEnabled(chosen);
}

// The row number is the index into m_listing->Graphics, which holds as long as showListing fills
// both in the same order. A current row can be unselected, and then it does not count as chosen.
// The range check covers moments when the widget and the listing differ in length.
std::optional<StoredGraphic> frm_PrinterGraphics::chosenGraphic() const {
    const int row = m_graphics->currentRow();
    if (!m_listing || row < 0 || row >= m_listing->Graphics.size() ||
        !m_graphics->currentItem()->isSelected())
        return std::nullopt;
    return m_listing->Graphics.at(row);
}

// Must not be called while Busy, since it replaces m_worker and m_cancelled. work must not touch
// widgets, because it runs on the new thread; done may, because the connection to this object
// brings it back to the GUI thread.
void frm_PrinterGraphics::runInBackground(const QString& doing, Work work,
                                          std::function<void()> done) {
    // Each exchange gets a new flag, and its thread holds a share of it, so cancelling one
    // exchange cannot stop the next.
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    m_busy.emplace(this);
    m_free->setText(doing);
    m_worker = QThread::create([work = std::move(work), cancelled = m_cancelled] {
        work(*cancelled);
    });
    // Called after m_worker is set, because Busy reads that pointer.
    enableCommands();
    connect(m_worker, &QThread::finished, this, [this, done = std::move(done)] {
        m_worker->deleteLater();
        // Cleared before enableCommands and done, which would otherwise still find the window
        // busy.
        m_worker = nullptr;
        m_busy.reset();
        // The progress text gives way to the last free memory text; done may then replace it with
        // a newer one.
        m_free->setText(m_freeText);
        enableCommands();
        // A window that is closing skips done, so no message or new document follows the close.
        if (m_closeWhenDone) return QDialog::reject();
        done();
        // done can show a message, and a send reported while it is open may already have started a
        // listing; hence the second look at Busy.
        if (m_sentMeanwhile && !Busy()) listAgainAfterSend();
    });
    m_worker->start();
}

// While an exchange runs, Close and Escape cancel it; the window closes once it has ended.
void frm_PrinterGraphics::reject() {
    if (!m_worker) return QDialog::reject();
    *m_cancelled = true;
    // The finished handler in runInBackground reads this flag and closes the window. Closing here
    // would not wait for the thread.
    m_closeWhenDone = true;
}

void frm_PrinterGraphics::showFailure(const QString& reason) {
    Forms::MsgBox(reason, Forms::StyleCritical, kTitle);
}

void frm_PrinterGraphics::showListing(const PrinterAddress& printer,
                                      const GraphicListing& listing) {
    // Read before m_listing is replaced, because the row is looked up in the old listing. The
    // choice is then found again by name, since its row may have moved; a graphic that is gone
    // leaves nothing chosen.
    const std::optional<StoredGraphic> chosen = chosenGraphic();
    m_listed = printer;
    m_listing = listing;
    m_graphics->clear();
    for (const StoredGraphic& graphic : listing.Graphics) m_graphics->addItem(rowOf(graphic));
    m_freeText = freeText(listing.Free);
    m_free->setText(m_freeText);
    if (chosen)
        for (qsizetype row = 0; row < listing.Graphics.size(); ++row)
            if (listing.Graphics.at(row).Name == chosen->Name) m_graphics->setCurrentRow(int(row));
    enableCommands();
}

void frm_PrinterGraphics::btn_Refresh_Click() {
    // Enter in the address field comes here directly, so the disabled button alone would not keep
    // a second exchange out.
    if (Busy()) return;
    // The listing about to start covers the sends made so far, so none of them needs another.
    m_sentMeanwhile = false;
    const QString typed = m_printer->currentText().trimmed();
    auto listed = std::make_shared<Listed>();
    runInBackground(
        QStringLiteral("Asking the printer..."),
        [typed, listed](const std::atomic<bool>& cancelled) {
            listed->Printer = GraphicsPrinterNamed(typed, cancelled);
            if (listed->Printer.Address)
                listed->Outcome = ListStoredGraphics(*listed->Printer.Address, cancelled);
        },
        [this, typed, listed] {
            const std::optional<GraphicListing>& listing = listed->Outcome.Listing;
            if (!listed->Printer.Address || !listing) {
                // A failed Refresh empties the window, so that Open and Delete cannot act on the
                // graphics of a printer other than the one just asked for. m_freeText goes too, or
                // the next exchange would bring the old figure back.
                m_listed.reset();
                m_listing.reset();
                m_graphics->clear();
                m_freeText.clear();
                m_free->clear();
                enableCommands();
                if (*m_cancelled) return;
                return showFailure(listed->Printer.Address ? listed->Outcome.Reason
                                                           : listed->Printer.Reason);
            }
            // An address is remembered once its printer has been listed, so mistyped ones stay out
            // of the recent printers.
            PrinterSettings::RememberPrinter(typed);
            showListing(*listed->Printer.Address, *listing);
        });
}

// The printer shown is listed again, without a message when it cannot be.
void frm_PrinterGraphics::listAgainAfterSend() {
    if (!m_listed) return;
    // During an exchange the send is just noted, and the finished handler calls this again;
    // several sends in that time lead to one listing. When idle, the same line clears the note.
    m_sentMeanwhile = Busy();
    if (Busy()) return;
    const PrinterAddress printer = *m_listed;
    auto listed = std::make_shared<ListingOutcome>();
    runInBackground(
        QStringLiteral("Asking the printer..."),
        [printer, listed](const std::atomic<bool>& cancelled) {
            *listed = ListStoredGraphics(printer, cancelled);
        },
        [this, printer, listed] {
            // A failure leaves the earlier listing in place.
            if (listed->Listing) showListing(printer, *listed->Listing);
        });
}

void frm_PrinterGraphics::btn_Open_Click() {
    const std::optional<StoredGraphic> chosen = chosenGraphic();
    if (Busy() || !chosen || !m_listed) return;
    // The printer that was listed, since the address field may have been edited. Both values are
    // copied for the worker, which must not read the window's members.
    const PrinterAddress printer = *m_listed;
    const StoredGraphicName name = chosen->Name;
    auto fetched = std::make_shared<FetchOutcome>();
    runInBackground(
        QStringLiteral("Fetching %1...").arg(name.Text()),
        [printer, name, fetched](const std::atomic<bool>& cancelled) {
            *fetched = FetchStoredGraphic(printer, name, cancelled);
        },
        [this, fetched] {
            if (*m_cancelled) return;
            // An empty Reason means that the graphic was fetched.
            if (!fetched->Reason.isEmpty()) return showFailure(fetched->Reason);
            m_opener(fetched->Parsed);
        });
}

void frm_PrinterGraphics::btn_Delete_Click() {
    const std::optional<StoredGraphic> chosen = chosenGraphic();
    if (Busy() || !chosen || !m_listed) return;
    const PrinterAddress printer = *m_listed;
    const StoredGraphicName name = chosen->Name;
    // The question names the listed printer, so the user sees where the graphic goes from even if
    // the address field now says something else.
    if (Forms::MsgBox(QStringLiteral("Delete %1 from the printer at %2?")
                          .arg(name.Text(), printer.Text()),
                      Forms::StyleQuestionYesNo, kTitle) != Forms::ResultYes)
        return;
    auto after = std::make_shared<ListingOutcome>();
    runInBackground(
        QStringLiteral("Deleting %1...").arg(name.Text()),
        [printer, name, after](const std::atomic<bool>& cancelled) {
            *after = DeleteStoredGraphic(printer, name, cancelled);
        },
        [this, printer, name, after] {
            if (*m_cancelled) return;
            if (!after->Listing) return showFailure(after->Reason);
            // The list is brought up to date before any complaint. The deletion is judged by the
            // printer's new listing: a name still in it is reported as a failure although the
            // exchange itself succeeded.
            showListing(printer, *after->Listing);
            if (after->Listing->Lists(name)) showFailure(StillListedText(printer, name));
        });
}
