#pragma once

#include "printer/RawPrinter.h"
#include "printer/StoredGraphicName.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct StoredGraphic {
    StoredGraphicName Name;
    qint64 Bytes = 0;
};

struct DeviceMemory {
    QString Device;  // "R:"
    qint64 FreeBytes = 0;
};

// What a printer says it stores: its graphics sorted by device, then name, and the free memory
// of each device it listed, in the order listed.
struct GraphicListing {
    QList<StoredGraphic> Graphics;
    QList<DeviceMemory> Free;

    bool Lists(const StoredGraphicName& name) const;
    // "R:LOGO.GRF 12345", then "bytes free R: 1234567", one a line.
    QStringList Lines() const;
};

// Reads a directory answer as it arrives, in pieces of any size: frames from STX to ETX, each
// holding "DIR R:" sections of graphic lines and a "bytes free" line. Names may be short and
// padded, sizes wide, zero-filled or blank-padded, and other lines may come between; bytes
// outside frames, lines that are none of these and graphics outside a section are passed over.
// Memory stays bounded whatever comes: an overlong line is dropped.
class ListingReader : public ReplyReader {
public:
    void Feed(QByteArrayView bytes) override;
    // A frame with a section has closed, and no other is open.
    bool MayBeWhole() const override;
    // What the closed frames listed; none when no frame held a section.
    std::optional<GraphicListing> Listing() const;
    // More graphics came than any printer stores: those past the most are not kept.
    bool TooMany() const { return m_tooMany; }
    // A frame is open: what came was cut off there.
    bool Cut() const { return m_inFrame; }

private:
    void takeLine();

    QByteArray m_line;
    bool m_inFrame = false;
    bool m_lineTooLong = false;
    QString m_device;  // of the section being read
    bool m_sectionClosed = false;
    QList<StoredGraphic> m_graphics;
    QList<DeviceMemory> m_free;
    QList<StoredGraphic> m_frameGraphics;  // of the frame being read, kept once it closes
    QList<DeviceMemory> m_frameFree;
    bool m_frameHasSection = false;
    bool m_tooMany = false;
};
