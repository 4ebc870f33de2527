#pragma once

#include <QByteArray>
#include <QList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Waits for fd to be readable, in short slices, until stop or ms milliseconds.
inline bool ReadableWithin(int fd, int ms, const std::atomic<bool>& stop) {
    for (int waited = 0; waited < ms && !stop; waited += 20) {
        pollfd watched{fd, POLLIN, 0};
        if (::poll(&watched, 1, 20) > 0) return true;
    }
    return false;
}

// The next connection to listener, or -1 when none came within a tenth of a second.
inline int NextConnection(int listener, const std::atomic<bool>& stop) {
    if (!ReadableWithin(listener, 100, stop)) return -1;
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

// A socket listening on 127.0.0.1, on a port the system picks, which port holds; the test stops
// naming what when there is none.
inline int ListenOnLoopback(int backlog, quint16& port, const char* what) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::listen(listener, backlog) != 0)
        qFatal("%s has no port", what);
    port = ntohs(address.sin_port);
    return listener;
}

// A printer of our own on 127.0.0.1, on a port the system picks, run on a thread of its own.
class FakePrinter {
public:
    enum class Behaviour {
        Takes,             // reads each connection to its end, then closes
        Refuses,           // nothing listens on the port
        NeverAccepts,      // listens, with a full queue, and accepts nothing
        ResetsAfterFirstKilobyte,
        // accepts and never reads, with a receive buffer so small that most of what is sent
        // stays unread on the sender's side
        NeverReads,
        ResetsAfterOurShutdown,  // reads everything to its end, then resets the connection
    };
    // A status request is answered in small pieces, and the connection stays open until the
    // asker closes it, as printers do; or answered so only once the test lets it; or not
    // answered at all.
    enum class Status { None, Answers, AnswersWhenLet };

    // On a port the system picks, or on the port given: then Port() is 0 when it is taken.
    explicit FakePrinter(Behaviour behaviour, Status status = Status::None,
                         QByteArray statusReply = {}, quint16 port = 0)
        : m_behaviour(behaviour), m_status(status), m_statusReply(std::move(statusReply)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (behaviour == Behaviour::NeverReads) {
            // Set before listen, so that every accepted connection has it from the start.
            const int smallest = 1;
            ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &smallest, sizeof smallest);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            if (port != 0) return;
            qFatal("the fake printer has no port");
        }
        m_port = ntohs(address.sin_port);
        if (behaviour == Behaviour::Refuses) return;
        ::listen(m_listener, 0);
        if (behaviour == Behaviour::NeverAccepts) {
            fillQueue(address);
            return;
        }
        m_thread = std::thread([this] { serve(); });
    }

    ~FakePrinter() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_queued >= 0) ::close(m_queued);
        ::close(m_listener);
    }
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    quint16 Port() const { return m_port; }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // The bytes of each connection that was not a status request, once it has ended.
    QList<QByteArray> Jobs() const {
        const std::lock_guard lock(m_mutex);
        return m_jobs;
    }
    int StatusRequests() const { return m_statusRequests; }
    // Lets a printer that answers when let answer the requests it holds and those to come.
    void LetAnswer() { m_let = true; }

    // Waits up to five seconds for count jobs to have ended.
    bool WaitForJobs(int count) const {
        for (int waited = 0; waited < 5000; waited += 10) {
            if (Jobs().size() >= count) return true;
            QThread::msleep(10);
        }
        return false;
    }

private:
    // A listener with a backlog of none holds one connection that nobody accepts: further
    // connections get no answer.
    void fillQueue(const sockaddr_in& address) {
        m_queued = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(m_queued, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            qFatal("the fake printer's queue cannot be filled");
    }

    bool readable(int fd, int ms) const { return ReadableWithin(fd, ms, m_stop); }

    void serve() {
        while (!m_stop) {
            const int connection = NextConnection(m_listener, m_stop);
            if (connection < 0) continue;
            if (m_behaviour == Behaviour::NeverReads) holdUnread(connection);
            else take(connection);
        }
    }

    // Holds the connection open and unread until the stop or a minute.
    void holdUnread(int connection) {
        for (int held = 0; held < 60000 && !m_stop; held += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::close(connection);
    }

    void take(int connection) {
        QByteArray received;
        char piece[4096];
        for (;;) {
            if (!readable(connection, 10000)) break;
            const qsizetype wanted =
                m_behaviour == Behaviour::ResetsAfterFirstKilobyte
                    ? qMin<qsizetype>(sizeof piece, 1024 - received.size())
                    : qsizetype(sizeof piece);
            const ssize_t got = ::recv(connection, piece, size_t(wanted), 0);
            if (got == 0 && m_behaviour == Behaviour::ResetsAfterOurShutdown) {
                const linger reset{1, 0};
                ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            }
            if (got <= 0) break;
            received.append(piece, got);
            if (m_behaviour == Behaviour::ResetsAfterFirstKilobyte && received.size() >= 1024) {
                const linger reset{1, 0};
                ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                break;
            }
            if (received.startsWith("~HS") && received.contains("~HI")) {
                ++m_statusRequests;
                answer(connection);
                ::close(connection);
                return;
            }
        }
        ::close(connection);
        const std::lock_guard lock(m_mutex);
        m_jobs << received;
    }

    // The status reply in small pieces, a little apart, or silence until the asker gives up.
    void answer(int connection) {
        if (m_status == Status::None) {
            readable(connection, 5000);
            return;
        }
        for (int held = 0; m_status == Status::AnswersWhenLet && !m_let && !m_stop && held < 10000;
             held += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (qsizetype at = 0; at < m_statusReply.size(); at += 7) {
            const QByteArray piece = m_statusReply.mid(at, 7);
            ::send(connection, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        char rest[64];
        while (readable(connection, 5000) && ::recv(connection, rest, sizeof rest, 0) > 0) {
        }
    }

    const Behaviour m_behaviour;
    const Status m_status;
    const QByteArray m_statusReply;
    int m_listener = -1;
    int m_queued = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_statusRequests = 0;
    std::atomic<bool> m_let = false;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_jobs;
    std::thread m_thread;
};
