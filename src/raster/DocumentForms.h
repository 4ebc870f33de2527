#pragma once

#include "document/GraphicEncoders.h"

#include <QByteArray>
#include <QString>

// The forms in which the document is written.
enum class GraphicForm {
    Hex,     // a GRF file of plain hex, the data as held
    Z64,     // a GRF file of Z64 data
    Repeat,  // a GRF file in the repeat scheme
    Label,   // a label job that prints the image
    Bitmap,  // a Windows bitmap of the picture on screen, which the shell writes
    Field,   // the label's graphic field alone, as pasted into a label
};

// The bytes a hex text stands for, as it is drawn in rows of bytesPerRow: a character that is not
// a hex digit repeats the digit before it in its row, white at a row's start.
QByteArray ImageBytes(const QString& hex, qint16 bytesPerRow);

namespace Functions {

// The file a save of the document in the form writes; not for the bitmap. The GRF forms keep
// the total and every byte of the data; the label and the field print the image as drawn, its
// rows whole, at the origin.
QByteArray DocumentInForm(GraphicForm form, FieldOrigin origin = {});

// The label's graphic field alone at the label's origin, to paste into a label.
QByteArray DocumentGraphicField();

}  // namespace Functions
