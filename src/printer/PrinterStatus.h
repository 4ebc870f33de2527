#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The two status requests, in the order in which the printer answers them.
inline constexpr char kStatusRequest[] = "~HS~HI";

// What a printer says of itself: its host status (three frames) and its identity (one frame).
struct PrinterStatus {
    struct HostStatus {
        bool PaperOut = false;
        bool Paused = false;
        bool HeadOpen = false;
        bool RibbonOut = false;
        bool TooCold = false;
        bool TooHot = false;
        int GraphicsStored = 0;
    };
    struct Identity {
        QString Model;
        QString Firmware;
        int DotsPerMm = 0;
        QString Options;  // a fifth field, when the printer gives one
    };
    std::optional<HostStatus> Host;  // both host frames that carry flags were read
    std::optional<Identity> Printer;

    // The status for a person: model, firmware and resolution, graphics stored, and the
    // problems that are set, in words.
    QString Text() const;
    // The same without the problems.
    QString Description() const;
    // The problem flags that are set, in words: "paper out", "paused", ...
    QStringList Problems() const;
    // Whether the printer can print: known only when the host status was read.
    std::optional<bool> Ready() const;
    // One "key: value" a line, the flags as yes or no.
    QStringList KeyLines() const;
};

// Reads the replies as they arrive, in pieces of any size: frames from STX to ETX, bytes
// outside frames ignored. A frame is known by its fields, so noise and unknown frames are skipped.
class StatusReplyReader {
public:
    void Feed(QByteArrayView bytes);
    // Every frame of both replies has come.
    bool Complete() const;
    // What was read; none when no known frame came.
    std::optional<PrinterStatus> Status() const;

private:
    void takeFrame(const QByteArray& frame);

    QByteArray m_frame;
    bool m_inFrame = false;
    std::optional<QList<QByteArray>> m_flags;     // first host frame
    std::optional<QList<QByteArray>> m_memory;    // second host frame
    bool m_hostEnd = false;                       // third host frame
    std::optional<QList<QByteArray>> m_identity;  // identity frame
};
