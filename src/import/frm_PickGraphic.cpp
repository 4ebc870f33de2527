#include "import/frm_PickGraphic.h"

#include "forms/Forms.h"
#include "forms/CommandButton.h"
#include "document/LabelJobScan.h"
#include "forms/Numbers.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// The size in dots that the header gives, "0 x 0" when it gives no width.
QString sizeText(const JobGraphic& graphic) {
    const double rowWidth = HeaderNumber(graphic.RowWidthField);
    if (!(rowWidth >= 1 && rowWidth < 1e9)) return QStringLiteral("0 x 0");
    const double height = Numbers::RoundHalfEven(HeaderNumber(graphic.TotalField) / rowWidth);
    return QStringLiteral("%1 x %2")
        .arg(qint64(8 * rowWidth))
        .arg(qAbs(height) < 1e15 ? qint64(height) : 0);
}

QString encodingText(DataEncoding encoding) {
    switch (encoding) {
    case DataEncoding::Hex: return QStringLiteral("hex");
    case DataEncoding::Repeat: return QStringLiteral("ACS");
    case DataEncoding::Base64: return QStringLiteral("B64");
    case DataEncoding::Zlib64: return QStringLiteral("Z64");
    case DataEncoding::Binary: return QStringLiteral("binary");
    case DataEncoding::Compressed: return QStringLiteral("compressed");
    }
    Q_UNREACHABLE();
}

QString lineOf(const JobGraphic& graphic) {
    const QString name = graphic.IsField
                             ? QStringLiteral("Graphic field %1").arg(graphic.FieldNumber)
                             : HeaderText(graphic.NameField);
    return QStringLiteral("%1 (%2, %3)")
        .arg(name, sizeText(graphic), encodingText(graphic.Encoding));
}

}  // namespace

frm_PickGraphic::frm_PickGraphic(const JobScan& job, const QString& jobName, QWidget* parent)
    : QDialog(parent, Forms::FixedBorder(Qt::Dialog)) {
    Forms::UseFormsFont(this);
    setObjectName(QStringLiteral("frm_PickGraphic"));
    setWindowTitle(QStringLiteral("Graphics in ") + jobName);
    setFixedSize(Forms::PixelsX(4785), Forms::PixelsY(3510));
    createControls();
    Load(job);
}

void frm_PickGraphic::createControls() {
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lst_Graphics"));
    Forms::PlaceTwips(m_list, 120, 120, 4545, 2775);

    QPushButton* cancel =
        MakeCommandButton(this, QStringLiteral("btn_Cancel"), QStringLiteral("&Cancel"), 120, 3015);
    m_ok = MakeCommandButton(this, QStringLiteral("btn_OK"), QStringLiteral("&OK"), 3570, 3015);
    m_ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &frm_PickGraphic::btn_OK_Click);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frm_PickGraphic::btn_OK_Click);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            &frm_PickGraphic::lst_Graphics_SelectionChanged);
}

void frm_PickGraphic::Load(const JobScan& job) {
    for (const JobGraphic& graphic : job.Graphics) m_list->addItem(lineOf(graphic));
    const qint64 unlisted = job.GraphicCount - job.Graphics.size();
    if (unlisted > 0) {
        auto* more = new QListWidgetItem(QStringLiteral("... and %1 more").arg(unlisted), m_list);
        more->setFlags(Qt::NoItemFlags);
    }
    m_list->setCurrentRow(0);
    m_list->setFocus();
}

void frm_PickGraphic::lst_Graphics_SelectionChanged() {
    m_ok->setEnabled(!m_list->selectedItems().isEmpty());
}

void frm_PickGraphic::btn_OK_Click() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) return;
    m_chosen = m_list->row(selected.constFirst());
    accept();
}
