/*
 * Sends the current graphic to a network printer or a print queue in up to three exchanges: the
 * typed text is resolved to a target, the bytes are sent, and the printer is asked how it is. Each
 * exchange is a worker thread started by runInBackground, and the done function of one starts the
 * next on the GUI thread, so questions to the user fall between them. m_cancelled belongs to the
 * exchange started last, and each step of a send looks at it before going on. The list of queues
 * is fetched on a separate thread that does not hold up typing or sending.
 */
#include "send/frm_SendToPrinter.h"

#include "document/VarGlobais.h"
#include "forms/CommandButton.h"
#include "forms/DialogLayout.h"
#include "forms/Spoken.h"
#include "printer/PrinterSettings.h"
#include "printer/SendBytes.h"
#include "printer/SendNotice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QThread>

namespace {

const QString kTitle = QStringLiteral("Send to Printer");
const QString kSending = QStringLiteral("Sending...");

// Used where nothing reached the printer, as in "Not sent. The send was cancelled."
QString notSent(const QString& reason) { return QStringLiteral("Not sent. ") + reason; }

}  // namespace

// Any answer but Yes counts as a refusal.
bool SendRawAnyway(const CupsQueue& queue) {
    return Forms::MsgBox(RawQueueQuestion(queue)) == Forms::ResultYes;
}

// graphicBytes is kept as a function and called at the moment of sending, with the form chosen
// then, so the window holds no bytes that could go stale.
frm_SendToPrinter::frm_SendToPrinter(GraphicBytes graphicBytes, QWidget* parent)
    : QDialog(parent, Forms::FixedBorder(Qt::Dialog)), m_graphicBytes(std::move(graphicBytes)) {
    Forms::UseFormsFont(this);
    setObjectName(QStringLiteral("frm_SendToPrinter"));
    setWindowTitle(kTitle);
    setFixedSize(Forms::PixelsX(5520), Forms::PixelsY(3525));
    // Set before Load, because listQueues copies m_limits for its thread.
    m_limits.CompleteMs = PrinterSettings::CupsJobMs();
    createControls();
    Forms::SetSpoken(this, {
        {"cmb_Printer", "HOST, HOST:PORT or the name of a print queue", "Printer address or queue"},
        {"cmb_Form", "The form the graphic is sent in, as that type of GRF file saves it",
         "Send as"},
        {"lbl_Warning", "Shown when the printer reports a problem after a send", "Warning"},
        {"lbl_Status", "What the printer did and said", "Printer status"},
        {"chk_TestLabel", "After the graphic, a label that prints it"},
        {"btn_Send", "Sends the graphic to the printer"},
        {"btn_Status", "Asks the printer how it is, without sending"},
        {"btn_Close", "Closes the window, stopping a send under way"},
    });
    Load();
    DialogLayout::CentreOnOwner(this);
}

// A send still running is stopped and waited for: each of its waits is bounded, and cancelled
// within moments. The listing of the queues ends by itself.
frm_SendToPrinter::~frm_SendToPrinter() {
    *m_listingEnded = true;
    // Null until the first exchange starts. It then stays set after an exchange has ended, so
    // m_worker is what tells whether a thread has to be waited for.
    if (m_cancelled) *m_cancelled = true;
    if (m_worker) {
        // A running QThread must not be destroyed. Its finished handler is dropped with this
        // object, so the deletion it would have arranged is done here.
        m_worker->wait();
        delete m_worker;
    }
}

void frm_SendToPrinter::createControls() {
    DialogLayout::AddLabel(this, QStringLiteral("lbl_Printer"),
                           QStringLiteral("Printer address or queue:"), 120, 120, 5280);
    m_printer = new QComboBox(this);
    m_printer->setObjectName(QStringLiteral("cmb_Printer"));
    m_printer->setEditable(true);
    m_printer->setInsertPolicy(QComboBox::NoInsert);
    // What was typed is sent as it stands: the recent addresses are in the list, never completed.
    m_printer->setCompleter(nullptr);
    Forms::PlaceTwips(m_printer, 120, 390, 5280, 330);

    DialogLayout::AddLabel(this, QStringLiteral("lbl_Form"), QStringLiteral("Send as:"), 120, 885,
                           1035);
    m_form = new QComboBox(this);
    m_form->setObjectName(QStringLiteral("cmb_Form"));
    m_form->addItems(SendFormNames());
    Forms::PlaceTwips(m_form, 1200, 840, 4200, 330);

    m_testLabel = new QCheckBox(QStringLiteral("Print a test label with the graphic"), this);
    m_testLabel->setObjectName(QStringLiteral("chk_TestLabel"));
    Forms::PlaceTwips(m_testLabel, 120, 1260, 5280, 255);

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("lbl_Warning"));
    m_warning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Forms::PlaceTwips(m_warning, 120, 1620, 480, 480);
    // The icon and the status text start at the same place; showStatus moves the text aside when
    // the icon is shown.
    m_warning->hide();

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbl_Status"));
    // The text comes partly from the printer, and plain text keeps a "<" in it from being read as
    // markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // What the printer said can be copied, for a note or a question to whoever looks after it.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Forms::PlaceTwips(m_status, 120, 1620, 5280, 1290);

    m_send =
        MakeCommandButton(this, QStringLiteral("btn_Send"), QStringLiteral("&Send"), 120, 3030);
    m_send->setDefault(true);
    m_ask = MakeCommandButton(this, QStringLiteral("btn_Status"), QStringLiteral("&Printer Status"),
                              1335, 3030);
    // Placed again to set its own width: 1335 + 1575 = 2910, which stays short of Close at 4305.
    Forms::PlaceTwips(m_ask, 1335, 3030, 1575, 375);
    QPushButton* close =
        MakeCommandButton(this, QStringLiteral("btn_Close"), QStringLiteral("&Close"), 4305, 3030);
    connect(m_send, &QPushButton::clicked, this, &frm_SendToPrinter::btn_Send_Click);
    connect(m_ask, &QPushButton::clicked, this, &frm_SendToPrinter::btn_Status_Click);
    connect(close, &QPushButton::clicked, this, &frm_SendToPrinter::reject);
    // These two are connected after addItems above, because filling an empty combo box selects
    // entry 0 and signals the change. Connected earlier, that would store form 0 over the user's
    // saved choice before Load reads it.
    connect(m_testLabel, &QCheckBox::toggled, this, &PrinterSettings::ChooseTestLabel);
    connect(m_form, &QComboBox::currentIndexChanged, this, &PrinterSettings::ChooseForm);
}

// Shows the stored choices and recent addresses at once; the queues are added when their thread
// reports.
void frm_SendToPrinter::Load() {
    m_testLabel->setChecked(PrinterSettings::TestLabelChosen());
    m_form->setCurrentIndex(PrinterSettings::FormChosen());
    fillPrinters();
    // The last printer is offered, selected, so that typing another replaces it.
    m_printer->lineEdit()->selectAll();
    m_printer->setFocus();
    listQueues();
}

// The recent addresses, then the queues; what the user typed stays.
void frm_SendToPrinter::fillPrinters() {
    // Read before clear(), which also empties the edit field.
    const QString typed = m_printer->currentText();
    // Remembers whether the whole text was selected, because setting the text drops the selection.
    // Without it, queues arriving late would make the next key add to the offered address instead
    // of replacing it.
    const bool allSelected = !typed.isEmpty() && m_printer->lineEdit()->selectedText() == typed;
    m_printer->clear();
    m_printer->addItems(PrinterSettings::RecentPrinters());
    m_printer->addItems(m_queues);
    // An empty field gets the first entry, if there is one. A half-typed "lab" stays "lab", even
    // if the list now holds a queue whose name begins that way.
    m_printer->setCurrentText(typed.isEmpty() && m_printer->count() > 0 ? m_printer->itemText(0)
                                                                        : typed);
    if (allSelected) m_printer->lineEdit()->selectAll();
}

// The server's queues arrive on a thread of its own, while the user may already type and send.
// The thread outlives a window closed meanwhile and ends by itself within moments.
void frm_SendToPrinter::listQueues() {
    // Shared by the thread and the handler below, so it lives until both are done with it. The
    // thread uses this list and captured copies, not the window, which may be gone by then.
    auto queues = std::make_shared<QStringList>();
    QThread* lister = QThread::create([queues, ended = m_listingEnded, limits = m_limits] {
        for (const CupsQueue& queue : ListCupsQueues(*ended, limits).Queues) *queues << queue.Name;
    });
    // The thread is the receiver of its own deletion, so it is freed even when the window no
    // longer exists. The next connection has the window as its receiver and lapses with it.
    connect(lister, &QThread::finished, lister, &QObject::deleteLater);
    connect(lister, &QThread::finished, this, [this, queues] {
        m_queues = *queues;
        fillPrinters();
    });
    lister->start();
}

// Must not be called while m_worker is set, since it would lose the running thread. work stays off
// the widgets; done runs on the GUI thread, and it runs after a cancelled exchange too, so it has
// to look at *m_cancelled where that matters.
void frm_SendToPrinter::runInBackground(const QString& meanwhile, Work work,
                                        std::function<void()> done) {
    // A new flag for each exchange: a cancel aimed at an earlier one does not carry over, so done
    // functions check the old flag before they start the next exchange.
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    m_busy.emplace(this);
    showStatus(meanwhile);
    m_send->setEnabled(false);
    m_ask->setEnabled(false);
    m_worker = QThread::create([work = std::move(work), cancelled = m_cancelled] {
        work(*cancelled);
    });
    connect(m_worker, &QThread::finished, this, [this, done = std::move(done)] {
        m_worker->deleteLater();
        // The window is made idle before done, because done may call runInBackground again, which
        // disables the buttons and sets m_worker anew.
        m_worker = nullptr;
        m_busy.reset();
        m_send->setEnabled(true);
        m_ask->setEnabled(true);
        done();
    });
    m_worker->start();
}

// While work runs, Close and Escape cancel it; the window closes once nothing runs, or at once
// when only the status of a graphic already sent is awaited.
void frm_SendToPrinter::reject() {
    if (m_worker) *m_cancelled = true;
    // During the resolving or the send itself, Close just cancels and the window stays to show the
    // outcome; a further Close then shuts it. While the status is awaited the graphic is already
    // sent, so nothing is lost by closing at once.
    if (!m_worker || m_awaitingStatus) QDialog::reject();
}

void frm_SendToPrinter::btn_Send_Click() {
    if (m_worker) return;
    auto target = std::make_shared<PrinterTarget>();
    // Read here because the worker must not touch the combo box. Later edits do not change where
    // this send goes.
    const QString typed = m_printer->currentText();
    const CupsLimits limits = m_limits;
    runInBackground(
        kSending,
        [target, typed, limits](const std::atomic<bool>& cancelled) {
            *target = ResolvePrinter(typed, cancelled, limits);
        },
        [this, target] {
            // A cancel during the resolving ends the send before any question is asked or any
            // bytes are made.
            if (*m_cancelled) showStatus(notSent(QStringLiteral("The send was cancelled.")));
            else send(*target);
        });
}

void frm_SendToPrinter::send(const PrinterTarget& target) {
    // Neither a queue nor an address means that the text could not be resolved, and Reason says
    // why.
    if (!target.Queue && !target.Address) {
        showStatus(notSent(target.Reason));
        Forms::MsgBox(target.Reason, Forms::StyleCritical, kTitle);
        return;
    }
    // A queue that is not raw needs the user's consent. This is asked before the bytes are built,
    // so a refusal costs nothing.
    if (target.Queue && !target.Queue->Raw && !SendRawAnyway(*target.Queue)) {
        showStatus(notSent(QStringLiteral("The queue %1 is not raw.").arg(target.Queue->Name)));
        return;
    }
    // The position in the combo box is used directly as a SendForm, so SendFormNames must list the
    // names in the order of that enum's values.
    const QByteArray bytes =
        BytesToSend(m_graphicBytes(SendForm(m_form->currentIndex())),
                    m_testLabel->isChecked() ? TestLabel::With : TestLabel::Without);
    // Copied on the GUI thread, so the worker does not read the global while the document may
    // change.
    const QString title = VarGlobais::InternalName;
    auto report = std::make_shared<PrinterReport>();
    const CupsLimits limits = m_limits;
    runInBackground(
        kSending,
        [target, bytes, title, report, limits](const std::atomic<bool>& cancelled) {
            *report = SendToPrinter(target, bytes, title, cancelled, limits);
        },
        [this, target, report] { showSent(target, *report); });
}

void frm_SendToPrinter::showSent(const PrinterTarget& target, const PrinterReport& report) {
    // Done tells whether the graphic went out. It is tested before the cancel flag, because a
    // cancel can come too late to stop a send, which then still counts as sent.
    if (!report.Done) {
        showStatus(notSent(report.Text));
        // The user who cancelled knows; the label says that nothing was sent.
        if (!*m_cancelled) Forms::MsgBox(report.Text, Forms::StyleCritical, kTitle);
        return;
    }
    // Queues are not remembered, since listQueues supplies them. The list is filled again so that
    // a new address appears in it at once.
    if (target.Address) {
        PrinterSettings::RememberPrinter(target.Typed);
        fillPrinters();
    }
    // Comes before the status exchange, so listeners such as frm_PrinterGraphics hear of the send
    // whatever becomes of that exchange.
    SendNotice::Instance().Tell();
    // A Close that came as the send ended stops what would follow it.
    if (*m_cancelled) showStatus(report.Text);
    else askAfterSend(target, report);
}

// The send's line stays shown while the printer is asked; its answer follows it.
void frm_SendToPrinter::askAfterSend(const PrinterTarget& target, const PrinterReport& sent) {
    auto report = std::make_shared<PrinterReport>();
    const CupsLimits limits = m_limits;
    // Set before the exchange starts, so that reject can close the window from its first moment;
    // the done function takes it back.
    m_awaitingStatus = true;
    runInBackground(
        sent.Text,
        [target, sent, report, limits](const std::atomic<bool>& cancelled) {
            *report = StatusAfterSend(target, sent, cancelled, limits);
        },
        [this, report] {
            m_awaitingStatus = false;
            // After a cancel the send's own line, shown when this exchange started, stays in
            // place.
            if (!*m_cancelled) showStatus(report->Text, report->Warning);
        });
}

void frm_SendToPrinter::showStatus(const QString& text, const QString& warning) {
    m_warning->setVisible(!warning.isEmpty());
    // The right edge stays at 5400 either way: without a warning the text starts at 120 and is
    // 5280 wide, with one it starts at 720 and is 4680 wide, clear of the icon, which ends at 600.
    const int left = warning.isEmpty() ? 120 : 720;
    Forms::PlaceTwips(m_status, left, 1620, 5400 - left, 1290);
    m_status->setText(warning.isEmpty() ? text : warning + u'\n' + text);
}

// Resolving and asking share one exchange, because no question to the user comes between them as
// it does in a send.
void frm_SendToPrinter::btn_Status_Click() {
    if (m_worker) return;
    auto report = std::make_shared<PrinterReport>();
    const QString typed = m_printer->currentText();
    const CupsLimits limits = m_limits;
    runInBackground(
        kSending,
        [report, typed, limits](const std::atomic<bool>& cancelled) {
            *report = AskPrinterStatus(ResolvePrinter(typed, cancelled, limits), cancelled, limits);
        },
        [this, report] { showStatus(report->Text); });
}
