/*
 * Lets the user choose a graphic out of a scanned label job, by filter text, list and OK or
 * double-click. The constructor fills the list from the scan it is given, then puts back the
 * filter and place kept from the last picker. Editing the filter restarts a timer, whose end scans
 * the job file again through applyFilter and refills the list through Load. Row numbers tie the
 * parts together: list line n shows m_rows[n], and notes come after those lines. OK and a
 * double-click both end in choose, which stores the graphic and accepts.
 */
#include "import/frm_PickGraphic.h"

#include "document/JobGraphicInfo.h"
#include "document/LabelJobFile.h"
#include "document/OneLineText.h"
#include "document/PathNames.h"
#include "forms/CommandButton.h"
#include "forms/Commands.h"
#include "forms/DialogLayout.h"
#include "forms/Forms.h"
#include "forms/Spoken.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Long enough to let a word be typed whole before a large job is scanned again.
constexpr int kFilterDelayMs = 250;

// What the last picker showed, for the next one while the program runs.
struct KeptChoice {
    QString filter;
    // Empty when no graphic was selected at closing. It holds the graphic's Place rather than its
    // row, since a filter changes the rows.
    std::optional<qint64> place;
};
KeptChoice g_kept;

// Home and End count as list keys too, so in the filter they jump to the ends of the list; Left
// and Right stay with the text.
bool movesTheSelection(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

QString lineOf(const JobScan& job, const JobGraphic& graphic) {
    const JobGraphicSize size = JobGraphicHeaderSize(graphic);
    QString line = QStringLiteral("%1 of %2, line %3: %4, %5 x %6, %7")
                       .arg(graphic.Place)
                       .arg(job.GraphicCount)
                       .arg(job.LineOf(graphic))
                       .arg(OneLineText(JobGraphicName(graphic)))
                       .arg(size.Width)
                       .arg(size.Height)
                       .arg(JobGraphicEncodingText(graphic.Encoding));
    if (JobGraphicTooLarge(graphic)) line += QStringLiteral(", too large: over 600 x 600 dots");
    return line;
}

// With no flags the line cannot be selected, so OK cannot act on it. The list owns the item.
void addNote(QListWidget* list, const QString& text) {
    (new QListWidgetItem(text, list))->setFlags(Qt::NoItemFlags);
}

}  // namespace

frm_PickGraphic::frm_PickGraphic(const JobScan& job, const QString& jobPath, QWidget* parent)
    : QDialog(parent, Forms::FixedBorder(Qt::Dialog)), m_jobPath(jobPath) {
    Forms::UseFormsFont(this);
    setObjectName(QStringLiteral("frm_PickGraphic"));
    setWindowTitle(QStringLiteral("Graphics in ") + Functions::FileNameOfPath(jobPath));
    setFixedSize(Forms::PixelsX(7200), Forms::PixelsY(4425));
    createControls();
    Forms::SetSpoken(this, {
        {"fld_Filter", "Part of a name or a place; the arrow keys move through the list"},
        {"lst_Graphics", "The job's graphics, one a line", "Graphics"},
        {"btn_Cancel", "Closes without opening a graphic"},
        {"btn_OK", "Opens the graphic chosen"},
    });
    // The scan at hand fills the list first; the file is read again here only for a kept filter.
    // Load selects the first row, so the kept place must be selected after both.
    Load(job);
    if (!g_kept.filter.isEmpty()) {
        m_filter->setText(g_kept.filter);
        applyFilter();
    }
    selectPlace(g_kept.place);
    m_filter->setFocus();
}

// Both accept and reject come through here, so a cancelled picker is remembered as well.
void frm_PickGraphic::done(int result) {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_list->row(selected.constFirst());
    g_kept = {m_filter->text(),
              row >= 0 && row < m_rows.size() ? std::optional(m_rows[row].Place) : std::nullopt};
    QDialog::done(result);
}

void frm_PickGraphic::ForgetKeptChoice() { g_kept = {}; }

void frm_PickGraphic::selectPlace(std::optional<qint64> place) {
    // Without a place the loop does not run, and a place that the filter left out changes nothing:
    // the first row stays selected.
    for (int row = 0; place && row < m_rows.size(); ++row)
        if (m_rows[row].Place == *place) return m_list->setCurrentRow(row);
}

// The filter keeps the keys that move in a text, but not those that move through the list.
bool frm_PickGraphic::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_filter || event->type() != QEvent::KeyPress) return false;
    if (!movesTheSelection(static_cast<QKeyEvent*>(event)->key())) return false;
    // The list handles the key while the focus stays in the filter; returning true keeps the
    // filter from acting on it too.
    QCoreApplication::sendEvent(m_list, event);
    return true;
}

void frm_PickGraphic::createControls() {
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("fld_Filter"));
    m_filter->installEventFilter(this);
    Forms::PlaceTwips(m_filter, 840, 120, 6240, 315);
    QLabel* label = DialogLayout::AddLabel(this, QStringLiteral("lbl_Filter"),
                                           QStringLiteral("&Filter:"), 120, 150, 720);
    label->setBuddy(m_filter);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lst_Graphics"));
    Forms::PlaceTwips(m_list, 120, 555, 6960, 3240);

    QPushButton* cancel =
        MakeCommandButton(this, QStringLiteral("btn_Cancel"), QStringLiteral("&Cancel"), 120, 3915);
    m_ok = MakeCommandButton(this, QStringLiteral("btn_OK"), QStringLiteral("&OK"), 5985, 3915);
    m_ok->setDefault(true);
    // A new change restarts the wait: with keys at 0, 100 and 200 ms the one scan comes at 450 ms.
    m_filterDelay.setSingleShot(true);
    m_filterDelay.setInterval(kFilterDelayMs);
    connect(&m_filterDelay, &QTimer::timeout, this, &frm_PickGraphic::applyFilter);
    connect(m_filter, &QLineEdit::textChanged, this, &frm_PickGraphic::fld_Filter_Change);
    // Enter goes on to OK, which then acts on the list of the filter just typed.
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        if (m_filterDelay.isActive()) applyFilter();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &frm_PickGraphic::btn_OK_Click);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frm_PickGraphic::lst_Graphics_DblClick);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            &frm_PickGraphic::lst_Graphics_SelectionChanged);
}

void frm_PickGraphic::Load(const JobScan& job) {
    m_list->clear();
    m_rows = job.Graphics;
    for (const JobGraphic& graphic : job.Graphics) {
        auto* item = new QListWidgetItem(lineOf(job, graphic), m_list);
        // The grey line can still be selected, but isChoosable keeps OK disabled for it.
        if (JobGraphicTooLarge(graphic))
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // With 1500 kept and 1000 listed the note reads "... and 500 more".
    const qint64 unlisted = job.KeptCount - job.Graphics.size();
    if (unlisted > 0) addNote(m_list, QStringLiteral("... and %1 more").arg(unlisted));
    if (job.KeptCount == 0)
        addNote(m_list, QStringLiteral("No graphic's name or place holds this."));
    m_list->setCurrentRow(0);
    // Called outright, because filling the list need not change the selection, as when it holds
    // just a note, and OK must still be set to match.
    lst_Graphics_SelectionChanged();
}

void frm_PickGraphic::fld_Filter_Change() { m_filterDelay.start(); }

void frm_PickGraphic::applyFilter() {
    m_filterDelay.stop();
    const bool scanned = Forms::RunCommand([this] {
        const Forms::BusyCursor busy(this);
        Load(Functions::ScanLabelJob(m_jobPath, NameOrPlaceFilter(m_filter->text())));
    });
    // The job cannot be read again, or not whole: the Open command ends, as for any file it
    // cannot read.
    if (!scanned) reject();
}

// The one test behind both OK's state and choose: it turns down -1, the rows of notes past m_rows,
// and graphics that are too large.
bool frm_PickGraphic::isChoosable(int row) const {
    return row >= 0 && row < m_rows.size() && !JobGraphicTooLarge(m_rows[row]);
}

void frm_PickGraphic::lst_Graphics_SelectionChanged() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    m_ok->setEnabled(!selected.isEmpty() && isChoosable(m_list->row(selected.constFirst())));
}

void frm_PickGraphic::btn_OK_Click() {
    // Enter right after typing takes the first graphic that the typed filter keeps.
    if (m_filterDelay.isActive()) applyFilter();
    // Read after the scan, since Load has replaced the items and their selection.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty()) choose(m_list->row(selected.constFirst()));
}

void frm_PickGraphic::lst_Graphics_DblClick(QListWidgetItem* item) { choose(m_list->row(item)); }

// A double-click does not pass through OK, so the row is tested again here. m_chosen is set before
// accept, and stays empty when the picker is cancelled.
void frm_PickGraphic::choose(int row) {
    if (!isChoosable(row)) return;
    m_chosen = m_rows[row];
    accept();
}
