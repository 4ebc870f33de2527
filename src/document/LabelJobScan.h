#pragma once

#include "document/ByteRuns.h"
#include "document/GraphicDataClassifier.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>

// One graphic of a label job: a ~DG command or a ^GF field, with its header fields as the job
// holds them and where its data stands in the job's bytes.
struct JobGraphic {
    bool IsField = false;   // a ^GF field; otherwise a ~DG command
    int FieldNumber = 0;    // a field's place among the job's graphic fields, from 1
    QByteArray NameField;   // a ~DG's device and name
    QByteArray TotalField;  // the total bytes of the image
    QByteArray RowWidthField;
    DataEncoding Encoding = DataEncoding::Hex;
    qint64 Place = 0;         // among all the job's graphics, from 1
    qint64 LineFeedsBefore = 0;  // in the job's bytes before its prefix
    qint64 ReturnsBefore = 0;    // carriage returns there
    qint64 CommandStart = 0;     // where its prefix stands
    qint64 DataStart = 0;
    qint64 DataEnd = 0;  // just past its data
};

// The graphics of a label job, in file order.
struct JobScan {
    static constexpr qsizetype kMaxListed = 1000;

    QList<JobGraphic> Graphics;  // the first kMaxListed of those kept
    qint64 GraphicCount = 0;     // all of them
    qint64 KeptCount = 0;        // those the scan's filter kept, all of them without one
    qint64 CommandCount = 0;     // commands of any kind
    qint64 LineFeeds = 0;        // in the bytes scanned

    // One ~DG at the very start and nothing after its data: a GRF file, not a job.
    bool IsBareGrf() const;
    // The line on which the graphic starts, from 1: lines end with line feeds, or with carriage
    // returns in a job that has no line feeds.
    qint64 LineOf(const JobGraphic& graphic) const;
};

// Which graphics a scan keeps; an empty filter keeps all.
using JobGraphicFilter = std::function<bool(const JobGraphic&)>;

// Scans a label job fed in pieces for its graphics. Follows the job's changes of the command
// prefixes and the delimiter, and passes over a byte order mark and a control byte before the
// first command. Memory stays bounded: header fields are kept up to a length no real job
// reaches, and only the first kMaxListed graphics are kept.
class JobScanner {
public:
    explicit JobScanner(JobGraphicFilter filter = {}) : m_filter(std::move(filter)) {}
    void Feed(const char* bytes, qsizetype count);
    JobScan Finish();

private:
    enum class State { Start, Text, CommandName, PrefixChange, Header, Data, Binary };

    // Each takes what it can of the bytes and returns how many it took.
    qsizetype findPrefix(const char* bytes, qsizetype count);
    qsizetype takeText(const char* bytes, qsizetype count);
    bool beginsPlainText(const char* bytes, qsizetype count) const;
    qsizetype passPlainCommands(const char* bytes, qsizetype count);
    qsizetype takeData(const char* bytes, qsizetype count);
    void classifyData(const char* bytes, qsizetype count);
    qsizetype takeBinary(qsizetype count);
    qsizetype takeHeader(const char* bytes, qsizetype count);
    void takeStart(char c);
    void takeCommandName(char c);
    void takePrefixChange(char c);

    ByteRuns::DigitRun countHexDigits(const char* bytes, qsizetype count);
    void beginCommand(bool format, bool control);
    void beginGraphic(bool isField);
    void beginData();
    void endGraphic();
    bool isPrefix(char c) const { return c == m_format || c == m_control; }
    bool isPrefixAmongDigits() const;
    void countLinesTo(qint64 offset);

    JobGraphicFilter m_filter;
    JobScan m_scan;
    State m_state = State::Start;
    qint64 m_offset = 0;  // of the next byte fed
    char m_format = '^';
    char m_control = '~';
    char m_delimiter = ',';
    int m_bomLength = 0;

    const char* m_piece = nullptr;  // being fed, from the offset m_pieceStart
    qint64 m_pieceStart = 0;
    qint64 m_linesCountedTo = 0;  // the line ends before this offset are counted
    qint64 m_returns = 0;

    bool m_formatCommand = false;   // the command began with the format prefix
    bool m_controlCommand = false;  // the command began with the control prefix
    char m_nameLetter = 0;     // the first letter of the command's name, in upper case
    char m_changedPrefix = 0;  // C, D or T of the prefix command being read

    JobGraphic m_graphic;
    std::array<QByteArray, 4> m_fields;  // of the graphic's header, as far as read
    qsizetype m_field = 0;               // the one being read
    qsizetype m_fieldCount = 0;
    qint64 m_binaryLeft = 0;
    GraphicDataClassifier m_classifier;  // of the text data being read
    qint64 m_hexDigitsLeft = 0;  // of a ~DG's total, while its data has been hex digits only
    qint64 m_hexDataEnd = -1;    // just past the total's last hex digit, once all came
    int m_fieldsFound = 0;
};

JobScan ScanLabelJobText(const QByteArray& text, JobGraphicFilter filter = {});

// A header field as the reader reads it: line ends, blanks and tabs dropped.
QString HeaderText(const QByteArray& field);
// The number a header field reads as, rounded halves to even.
double HeaderNumber(const QByteArray& field);
