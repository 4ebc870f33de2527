#pragma once

#include "support/CompressedData.h"
#include "support/FakePrinter.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// How the storing printer writes its answers.
struct StoringPrinterStyle {
    enum class Layout {
        Documented,  // one frame, a section for each device in use, fixed places, zero-filled
        Spaced,      // a frame for each device, other spacing, blank-padded sizes, extra lines
    };
    enum class Reply { Hex, Z64 };
    Layout ListLayout = Layout::Documented;
    Reply GraphicReply = Reply::Hex;
    bool Framed = true;  // "^HG" answered between STX and ETX
};

// A printer of our own on 127.0.0.1 that keeps what it is sent: a "~DG" stores a graphic in its
// memory under its device and name, "^HW" lists the stored graphics, "^HG" sends one back as a
// "~DG" and "^ID" deletes one. It serves one connection at a time on a thread of its own and
// keeps each connection open until the other side closes it, as printers do.
class StoringPrinter {
public:
    enum class Behaviour {
        Answers,
        Silent,       // reads the requests and never answers
        CutsAnswer,   // sends the first half of its answer, then closes
        Resets,       // resets the connection once a request has come
        Garbage,      // answers with bytes that are no answer
        KeepsDeleted, // answers, and deletes nothing
    };
    using Style = StoringPrinterStyle;
    using Layout = Style::Layout;
    using Reply = Style::Reply;
    static constexpr qint64 kMemory = 1234567;

    explicit StoringPrinter(Behaviour behaviour = Behaviour::Answers,
                            StoringPrinterStyle style = StoringPrinterStyle())
        : m_behaviour(behaviour), m_style(style) {
        m_listener = ListenOnLoopback(8, m_port, "the storing printer");
        m_thread = std::thread([this] { serve(); });
    }

    ~StoringPrinter() {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    StoringPrinter(const StoringPrinter&) = delete;
    StoringPrinter& operator=(const StoringPrinter&) = delete;

    quint16 Port() const { return m_port; }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // The "~DG" commands stored, by "R:NAME.GRF" in upper case.
    QMap<QByteArray, QByteArray> Stored() const {
        const std::lock_guard lock(m_mutex);
        return m_stored;
    }
    void Store(const QByteArray& command) {
        const std::lock_guard lock(m_mutex);
        storeLocked(command);
    }
    // The bytes of each connection, once it has ended.
    QList<QByteArray> Connections() const {
        const std::lock_guard lock(m_mutex);
        return m_connections;
    }
    // Waits up to thirty seconds for count connections to have ended.
    bool WaitForConnections(qsizetype count) const {
        for (int waited = 0; waited < 30000; waited += 10) {
            if (Connections().size() >= count) return true;
            QThread::msleep(10);
        }
        return false;
    }

private:
    void serve() {
        while (!m_stop) {
            const int connection = NextConnection(m_listener, m_stop);
            if (connection < 0) continue;
            const QByteArray received = take(connection);
            ::close(connection);
            const std::lock_guard lock(m_mutex);
            m_connections << received;
        }
    }

    QByteArray take(int connection) {
        QByteArray received;
        qsizetype done = 0;
        char piece[65536];
        for (;;) {
            if (!ReadableWithin(connection, 30000, m_stop)) return received;
            const ssize_t got = ::recv(connection, piece, sizeof piece, 0);
            if (got <= 0) break;
            received.append(piece, got);
            if (!act(connection, received, done, false)) return received;
        }
        act(connection, received, done, true);
        return received;
    }

    // Carries out each command that has come whole, from done on; false once the connection is
    // to end. A command runs to the next "^" or "~", the last one also to the end.
    bool act(int connection, const QByteArray& received, qsizetype& done, bool ended) {
        for (;;) {
            const qsizetype start = nextCommand(received, done);
            if (start < 0) return true;
            qsizetype end = nextCommand(received, start + 1);
            if (end < 0 && !ended) return true;
            if (end < 0) end = received.size();
            done = end;
            if (!answer(connection, received.mid(start, end - start))) return false;
        }
    }

    static qsizetype nextCommand(const QByteArray& bytes, qsizetype from) {
        for (qsizetype at = from; at < bytes.size(); ++at)
            if (bytes[at] == '^' || bytes[at] == '~') return at;
        return -1;
    }

    bool answer(int connection, const QByteArray& command) {
        const QByteArray code = command.left(3).toUpper();
        if (code == "~DG") {
            Store(command);
            return true;
        }
        if (code != "^HW" && code != "^HG" && code != "^ID") return true;
        switch (m_behaviour) {
        case Behaviour::Silent: return true;
        case Behaviour::Resets: {
            const linger reset{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            return false;
        }
        case Behaviour::Garbage:
            send(connection, QByteArray("\x02\x7f\xff~XX") + QByteArray(5000, '\x01') + "\x03");
            return true;
        case Behaviour::Answers:
        case Behaviour::CutsAnswer:
        case Behaviour::KeepsDeleted: break;
        }
        const QByteArray name = storedName(command.mid(3));
        QByteArray reply;
        if (code == "^ID") {
            const std::lock_guard lock(m_mutex);
            if (m_behaviour != Behaviour::KeepsDeleted) m_stored.remove(name);
            return true;
        }
        reply = code == "^HW" ? listing() : graphic(name);
        if (m_behaviour == Behaviour::CutsAnswer) {
            send(connection, reply.left(reply.size() / 2));
            return false;
        }
        send(connection, reply);
        return true;
    }

    static void send(int connection, const QByteArray& bytes) {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t sent = ::send(connection, bytes.constData() + at,
                                        size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (sent <= 0) return;
            at += sent;
        }
    }

    // "R:LOGO.GRF" of a "~DGR:LOGO.GRF,..." or of "R:LOGO.GRF^XZ", in upper case; the DRAM when
    // no device is named.
    static QByteArray storedName(const QByteArray& field) {
        const qsizetype comma = field.indexOf(',');
        QByteArray name = (comma < 0 ? field : field.left(comma)).trimmed().toUpper();
        if (name.size() < 2 || name[1] != ':') name.prepend("R:");
        if (!name.contains('.')) name += ".GRF";
        return name;
    }

    void storeLocked(const QByteArray& command) {
        m_stored.insert(storedName(command.mid(3)), command.trimmed());
    }

    static qint64 totalOf(const QByteArray& command) {
        const QList<QByteArray> fields = command.split(',');
        return fields.size() > 1 ? fields[1].trimmed().toLongLong() : 0;
    }

    QByteArray listing() const {
        const QMap<QByteArray, QByteArray> stored = Stored();
        QMap<QByteArray, QList<QByteArray>> byDevice;
        byDevice["R:"];
        for (auto graphic = stored.cbegin(); graphic != stored.cend(); ++graphic)
            byDevice[graphic.key().left(2)] << graphic.key();
        QByteArray reply;
        if (m_style.ListLayout == Layout::Documented) reply += '\x02';
        for (auto device = byDevice.cbegin(); device != byDevice.cend(); ++device) {
            qint64 used = 0;
            if (m_style.ListLayout == Layout::Spaced)
                reply += "\x02" "\r\nObject directory\r\nDIR   " + device.key() + "\r\n";
            else
                reply += "DIR " + device.key() + "\r\n";
            for (const QByteArray& name : device.value()) {
                const QByteArray base = name.mid(2, name.indexOf('.') - 2);
                const qint64 bytes = totalOf(stored.value(name));
                used += bytes;
                reply += m_style.ListLayout == Layout::Documented
                             ? "* " + base.leftJustified(8) + ".GRF  " +
                                   QByteArray::number(bytes).rightJustified(6, '0') + "  CPN\r\n"
                             : "*\t" + base + " . grf " +
                                   QByteArray::number(bytes).rightJustified(10, ' ') +
                                   " X\r\n  (stored)\r\n";
            }
            reply += "\r\n-" + QByteArray::number(kMemory - used).rightJustified(7, '0') +
                     " bytes free\r\n\r\n";
            if (m_style.ListLayout == Layout::Spaced) reply += "\x03\r\n";
        }
        if (m_style.ListLayout == Layout::Documented) reply += '\x03';
        return reply;
    }

    QByteArray graphic(const QByteArray& name) const {
        QByteArray command = Stored().value(name);
        if (command.isEmpty()) return QByteArray();
        static const QRegularExpression plainHex(
            QStringLiteral("^(~DG[^,]*,[^,]*,[^,]*,)([0-9A-Fa-f\\s]*)$"));
        const QRegularExpressionMatch match = plainHex.match(QString::fromLatin1(command));
        if (m_style.GraphicReply == Reply::Z64 && match.hasMatch())
            command = match.captured(1).toLatin1() +
                      Zlib64Data(match.captured(2).simplified().remove(u' ').toLatin1());
        return m_style.Framed ? '\x02' + command + "\x03\r\n" : command + "\r\n";
    }

    const Behaviour m_behaviour;
    const Style m_style;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    QMap<QByteArray, QByteArray> m_stored;
    QList<QByteArray> m_connections;
    std::thread m_thread;
};
