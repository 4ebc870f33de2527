#pragma once

#include "document/DocumentFields.h"
#include "document/GraphicDataDecoder.h"

#include <QString>
#include <QStringList>

#include <optional>

// A GRF file's document, as parsed from its text; its file length is the file's, once stored.
struct GrfRecord : DocumentFields {};

// What a GRF text parses to: the messages of the failed checks, in order; whether the parse
// stopped at a text it cannot parse; and the document when every check passed.
struct GrfParseResult {
    QStringList Messages;
    bool Stopped = false;
    std::optional<GrfRecord> Record;
};

// Parses a GRF text fed in pieces, one byte per character. Carriage returns, line feeds, blanks
// and tabs are dropped wherever they stand. Compressed data is decoded as it comes. Memory stays
// bounded whatever the length of the text: data beyond what any acceptable image holds is
// counted, not kept.
class GrfParser {
public:
    void Feed(const char* bytes, qsizetype count);
    bool NeedsMore() const { return !m_gaveUp; }  // false once the rest cannot matter
    GrfParseResult Finish() const;

private:
    enum class Field { Name, Total, RowWidth, Data };

    void take(char c);  // a character before the data
    void startData();
    void keep(QByteArray& field, char c);

    Field m_field = Field::Name;
    QByteArray m_head;       // the first three characters
    QByteArray m_nameField;  // from the fourth character up to the first comma
    QByteArray m_total;
    QByteArray m_rowWidth;
    std::optional<GraphicDataDecoder> m_data;
    qint64 m_position = 0;
    bool m_commaInHead = false;
    bool m_fieldTooLong = false;
    bool m_gaveUp = false;
};

GrfParseResult ParseGrfText(const QByteArray& text);
