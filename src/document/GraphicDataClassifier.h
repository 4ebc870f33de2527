#pragma once

#include "document/DataEncoding.h"

#include <QByteArray>
#include <QByteArrayView>

// Tells the encoding of a data field fed in pieces, split anywhere, without decoding it.
class GraphicDataClassifier {
public:
    void Feed(const char* bytes, qsizetype count);
    // Feeds bytes known to be hex digits and dropped characters, of which only a head that is
    // not yet complete takes anything.
    void PassOverDigits(const char* bytes, qsizetype count);
    DataEncoding Result() const;

private:
    // Whether what is still to come can no longer change the result.
    bool decided() const;

    QByteArray m_head;  // the first characters that are not dropped, as long as a prefix
    bool m_repeatMarks = false;
    bool m_otherCharacters = false;
};

// The encoding of a whole data field, without decoding it.
DataEncoding ClassifyGraphicData(QByteArrayView data);
