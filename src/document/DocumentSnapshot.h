#pragma once

#include "document/DocumentFields.h"

#include <QByteArray>

// The document's fields other than its path, as one value that can be put back. An image of
// upper-case hex is kept as packed bytes, two digits a byte, so a 600 x 600 image takes 45 000
// bytes; any other text (as some files hold it) stays in the fields as it was read, so that
// putting it back changes nothing a save writes.
struct DocumentSnapshot {
    DocumentFields Fields;  // without the hex text while it is packed
    QByteArray PackedImage;

    static DocumentSnapshot Take();
    void Restore() const;

    bool operator==(const DocumentSnapshot&) const = default;
};
