#pragma once

#include "document/DataEncoding.h"

#include <QByteArray>
#include <QByteArrayView>

// Tells the encoding of a data field fed in pieces, split anywhere, without decoding it.
class GraphicDataClassifier {
public:
    void Feed(const char* bytes, qsizetype count);
    DataEncoding Result() const;

private:
    QByteArray m_head;  // the first characters that are not dropped, as long as a prefix
    bool m_repeatMarks = false;
    bool m_otherCharacters = false;
};

// The encoding of a whole data field, without decoding it.
DataEncoding ClassifyGraphicData(QByteArrayView data);
