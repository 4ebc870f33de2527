/*
 * Shows the facts about the open document in a fixed dialog and starts the editors of its internal
 * name and device. The constructor creates the labels and buttons first and then fills the labels,
 * which are found again by object name instead of through members. The values come from the
 * globals in VarGlobais. After an editor closes, the click handler refreshes its label, compares
 * the global with a state taken beforehand and commits an edit only if the value changed.
 */
#include "details/frm_Details.h"

#include "details/DeviceCodes.h"
#include "details/ElidedLabel.h"
#include "details/FitTextToWidth.h"
#include "details/frm_EditIntDevice.h"
#include "details/frm_EditIntName.h"
#include "document/OneLineText.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/NativePath.h"
#include "forms/CommandButton.h"
#include "forms/DialogLayout.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "forms/PictureButton.h"
#include "forms/Spoken.h"
#include "raster/DocumentEdit.h"
#include "resize/SizeTexts.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Counted in characters, as FitTextToWidth expects, not in twips like the other measures here.
constexpr qint16 kLocationWidth = 35;
// The values start this far into their labels: the device's edit button reaches into its
// label, and its icon must keep clear of the text at every scale.
constexpr double kValueIndentTwips = 75;

// Headings and separator lines share the left edge 120 and the width 5160; captions stand further
// in, at 240.
void addHeading(QWidget* parent, const char* name, const char* caption, double top) {
    QLabel* heading = DialogLayout::AddLabel(parent, QString::fromLatin1(name),
                                             QString::fromLatin1(caption), 120, top, 5160);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
}

// A caption reaches up to the control on its right, at rightEdge.
void addCaption(QWidget* parent, const char* name, const char* caption, double top,
                double rightEdge = 1920) {
    // The width is the distance from the left edge 240 to rightEdge: 1680 twips by default, where
    // the value labels begin at 1920, and 480 for a caption that ends at 720.
    DialogLayout::AddLabel(parent, QString::fromLatin1(name), QString::fromLatin1(caption), 240,
                           top, rightEdge - 240);
}

void addLine(QWidget* parent, const char* name, double top) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Forms::PlaceTwips(line, 120, top, 5160, 30);
}

QString withBytes(qint64 count) { return QString::number(count) + QStringLiteral(" bytes"); }

}  // namespace

// The order matters: the controls must exist before SetSpoken describes them by name and before
// Load looks up the labels to fill.
frm_Details::frm_Details(QWidget* parent) : QDialog(parent, Forms::FixedBorder(Qt::Dialog)) {
    Forms::UseFormsFont(this);
    // Registers the compiled-in icons, which Qt needs to be told explicitly when resources are
    // linked from a static library. It must run before createControls, whose buttons use the
    // :/icons paths.
    Q_INIT_RESOURCE(details);
    setWindowTitle(QStringLiteral("Details []"));
    setFixedSize(Forms::PixelsX(5370), Forms::PixelsY(4155));
    createControls();
    Forms::SetSpoken(this, {
        {"bt_EditName", "Opens the editor of the internal name"},
        {"bt_DestDev", "Opens the editor of the destination device"},
        {"bt_Close", "Closes the details"},
    });
    Load();
    DialogLayout::CentreOnOwner(this);
}

void frm_Details::createControls() {
    addHeading(this, "Label12", "File Information", 0);
    addCaption(this, "Label1", "File Name", 240);
    addCaption(this, "Label2", "File Location", 480);
    addCaption(this, "Label3", "File Size", 720);
    addLine(this, "Line1", 1080);
    addHeading(this, "Label4", "Internal Info", 1200);
    // The right edges of this caption and the next, 720 and 1680, are the left edges of the two
    // edit buttons, so moving a button in createButtons means changing its caption here.
    addCaption(this, "Label5", "Name", 1440, 720);
    addCaption(this, "Label13", "Destination Device", 1680, 1680);
    addCaption(this, "Label6", "Number of Columns", 1920);
    addCaption(this, "Label7", "Data Size", 2160);
    addLine(this, "Line2", 2520);
    addHeading(this, "Label11", "Resolution", 2640);
    addCaption(this, "Label8", "Resolution", 2880);
    addCaption(this, "Label9", "Size (8 dots/mm)", 3120);
    addCaption(this, "Label10", "Size (12 dots/mm)", 3360);
    // The value labels are made before the buttons because Qt stacks later siblings on top. The
    // device button spans 1680 to 1935 and so covers the first 15 twips of its label, which starts
    // at 1920; in the other order the label would lie over it.
    createValueLabels();
    createButtons();
}

void frm_Details::createValueLabels() {
    struct ValueDesign {
        const char* name;
        double top;
        double width;
    };
    // Load, the click handlers and showDeviceName find the labels by these names, so a renamed
    // entry must be renamed there too. lbl_FileName is missing here because it is an ElidedLabel,
    // made below.
    static const ValueDesign values[] = {
        {"lbl_Location", 480, 3255},
        {"lbl_ArqSize", 720, 3255},
        {"lbl_IntName", 1440, 2655},
        {"lbl_Device", 1680, 2655},
        {"lbl_NumCols", 1920, 2655},
        {"lbl_DataSize", 2160, 2655},
        {"lbl_Resolution", 2880, 2655},
        {"lbl_Size08mm", 3120, 2655},
        {"lbl_Size12mm", 3360, 2655},
    };
    QList<QLabel*> labels;
    for (const ValueDesign& design : values)
        labels << DialogLayout::AddLabel(this, QString::fromLatin1(design.name), {}, 1920,
                                         design.top, design.width);
    // A long file name is cut where it ends, and shown whole in its tooltip; the folder keeps
    // its own shortening, which keeps the start of the path.
    labels << DialogLayout::SetUpLabel(new ElidedLabel(this), QStringLiteral("lbl_FileName"), {},
                                       1920, 240, 3255);
    // The indent is a margin inside the label, so its frame stays at 1920 while the text begins at
    // 1995, clear of the device button that ends at 1935.
    for (QLabel* label : labels)
        label->setContentsMargins(Forms::PixelsX(kValueIndentTwips), 0, 0, 0);
}

void frm_Details::createButtons() {
    QAbstractButton* editName = MakePictureButton(
        this, QStringLiteral("bt_EditName"), QStringLiteral(":/icons/details-edit-name.svg"),
        QStringLiteral("Edit Internal Name"), 720, 1440, 255);
    QAbstractButton* editDevice = MakePictureButton(
        this, QStringLiteral("bt_DestDev"), QStringLiteral(":/icons/details-edit-device.svg"),
        QStringLiteral("Edit Destination Device"), 1680, 1680, 255);
    // Their icons are drawn for 16 pixels, which the small buttons just hold.
    for (QAbstractButton* edit : {editName, editDevice}) edit->setIconSize(QSize(16, 16));
    QPushButton* close =
        MakeCommandButton(this, QStringLiteral("bt_Close"), QStringLiteral("&OK"), 4200, 3720);
    // Makes Enter close the dialog.
    close->setDefault(true);
    connect(editName, &QAbstractButton::clicked, this, &frm_Details::bt_EditName_Click);
    connect(editDevice, &QAbstractButton::clicked, this, &frm_Details::bt_DestDev_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies the document's globals into the labels. It runs once, from the constructor; later changes
// reach the labels through the click handlers, each of which refreshes only its own value.
void frm_Details::Load() {
    using namespace VarGlobais;
    const QString fileName = ShownText(Functions::FileNameOfPath(FilePath));
    setWindowTitle(QStringLiteral("Dotwright 2 - Details [") + fileName + u']');
    // The label gets the whole name even if it is too wide, since ElidedLabel cuts it only while
    // painting. The folder below is different: its text is already shortened when it is set.
    valueLabel("lbl_FileName")->setText(fileName);
    valueLabel("lbl_FileName")->setToolTip(fileName);
    valueLabel("lbl_Location")
        ->setText(
            Functions::FitTextToWidth(ShownText(Functions::FolderOfPath(FilePath)), kLocationWidth));
    valueLabel("lbl_ArqSize")->setText(withBytes(FileLength));
    valueLabel("lbl_IntName")->setText(OneLineText(InternalName));
    showDeviceName();
    valueLabel("lbl_NumCols")->setText(QString::number(BytesPerRow));
    valueLabel("lbl_DataSize")->setText(withBytes(DataBytes));
    valueLabel("lbl_Resolution")
        ->setText(Functions::SizeInDots(ImageWidth, ImageHeight) + QStringLiteral(" pixel"));
    // The last argument is the resolution in dots per millimetre and must agree with the captions
    // "Size (8 dots/mm)" and "Size (12 dots/mm)".
    valueLabel("lbl_Size08mm")->setText(Functions::SizeInMm(ImageWidth, ImageHeight, 8));
    valueLabel("lbl_Size12mm")->setText(Functions::SizeInMm(ImageWidth, ImageHeight, 12));
}

void frm_Details::bt_EditName_Click() {
    // Taken before the editor opens, because the old name is needed afterwards both for the
    // comparison and as the earlier state of the edit.
    ShownState before = ShownState::Take();
    frm_EditIntName editor(this);
    editor.exec();
    valueLabel("lbl_IntName")->setText(OneLineText(VarGlobais::InternalName));
    // Compares the values instead of asking how the editor was closed, so confirming an unchanged
    // name commits no edit. The comparison must come before std::move hands the earlier state
    // over.
    if (VarGlobais::InternalName != before.Document.Fields.InternalName)
        Functions::CommitEdit(QStringLiteral("Edit Internal Name"), std::move(before),
                              ShownState::Take());
    else
        MainWindowLink::UpdateTitle();
}

// Works as bt_EditName_Click does, with the device code as the value compared. The editor writes
// VarGlobais::DeviceCode itself when OK is clicked, so the new code is in place once exec returns.
void frm_Details::bt_DestDev_Click() {
    ShownState before = ShownState::Take();
    frm_EditIntDevice editor(this);
    editor.exec();
    showDeviceName();
    if (VarGlobais::DeviceCode != before.Document.Fields.DeviceCode)
        Functions::CommitEdit(QStringLiteral("Edit Device"), std::move(before), ShownState::Take());
    else
        MainWindowLink::UpdateTitle();
}

// A code of another letter leaves the label as it was.
void frm_Details::showDeviceName() {
    if (const std::optional<QString> name = DeviceCodes::DeviceName(VarGlobais::DeviceCode))
        valueLabel("lbl_Device")->setText(*name);
}

QLabel* frm_Details::valueLabel(const char* name) const {
    // Searches only the dialog's direct children and gives null for a name it does not find. The
    // callers use the result without a test, so they may pass only names that createValueLabels
    // has set.
    return findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}
