#include "printer/RawPrinter.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>

#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSliceMs = 20;
// Far more than any listing or graphic a printer holds.
constexpr qint64 kMostReplyBytes = 64 * 1024 * 1024;

enum class Wait { Ready, TimedOut, Cancelled };

// A socket that the object closes.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits for events on fd (none: only for an error or a hang-up), in slices, until the deadline.
Wait waitFor(int fd, short events, const QDeadlineTimer& deadline,
             const std::atomic<bool>& cancelled, short* happened = nullptr) {
    for (;;) {
        if (cancelled) return Wait::Cancelled;
        const qint64 left = deadline.remainingTime();
        if (left == 0) return Wait::TimedOut;
        pollfd watched{fd, events, 0};
        const int slice = int(left < 0 || left > kSliceMs ? kSliceMs : left);
        if (::poll(&watched, 1, slice) > 0) {
            if (happened) *happened = watched.revents;
            return Wait::Ready;
        }
    }
}

int pendingError(int fd) {
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

QString seconds(int ms) { return QString::number((ms + 999) / 1000); }

QString noAnswer(const PrinterAddress& printer, const RawLimits& limits) {
    return QStringLiteral("The printer at %1 did not answer within %2 seconds.")
        .arg(printer.Text(), seconds(limits.ConnectMs));
}

QString cancelledText(const PrinterAddress& printer) {
    return QStringLiteral("Talking to the printer at %1 was cancelled.").arg(printer.Text());
}

QString resetText(const PrinterAddress& printer) {
    return QStringLiteral("The printer at %1 closed the connection before it took all the data.")
        .arg(printer.Text());
}

QString connectError(const PrinterAddress& printer, int error) {
    if (error == ECONNREFUSED)
        return QStringLiteral("The printer at %1 refused the connection.").arg(printer.Text());
    return QStringLiteral("The printer at %1 cannot be reached: %2.")
        .arg(printer.Text(), QString::fromLocal8Bit(std::strerror(error)));
}

struct Connected {
    std::optional<Socket> socket;
    QString reason;
};

// The printer's addresses; a name is looked up on a thread of its own, so that the wait for it
// stays bounded.
std::optional<QList<QHostAddress>> addressesOf(const QString& host, const QDeadlineTimer& deadline,
                                               const std::atomic<bool>& cancelled) {
    const QHostAddress numeric(host);
    if (!numeric.isNull()) return QList<QHostAddress>{numeric};
    std::packaged_task<QList<QHostAddress>()> lookup(
        [host] { return QHostInfo::fromName(host).addresses(); });
    std::future<QList<QHostAddress>> found = lookup.get_future();
    std::thread(std::move(lookup)).detach();
    while (found.wait_for(std::chrono::milliseconds(kSliceMs)) != std::future_status::ready)
        if (cancelled || deadline.hasExpired()) return std::nullopt;
    return found.get();
}

std::optional<Socket> socketFor(const QHostAddress& address, quint16 port,
                                sockaddr_storage& place, socklen_t& size) {
    place = {};
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&place);
        v4->sin_family = AF_INET;
        v4->sin_addr.s_addr = htonl(address.toIPv4Address());
        v4->sin_port = htons(port);
        size = sizeof *v4;
    } else {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&place);
        v6->sin6_family = AF_INET6;
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&v6->sin6_addr, &bytes, sizeof bytes);
        v6->sin6_scope_id = address.scopeId().toUInt();
        v6->sin6_port = htons(port);
        size = sizeof *v6;
    }
    const int fd = ::socket(place.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    return Socket(fd);
}

Connected connectTo(const PrinterAddress& printer, const std::atomic<bool>& cancelled,
                    const RawLimits& limits) {
    const QDeadlineTimer deadline(limits.ConnectMs);
    const std::optional<QList<QHostAddress>> addresses =
        addressesOf(printer.Host, deadline, cancelled);
    if (cancelled) return {std::nullopt, cancelledText(printer)};
    if (!addresses) return {std::nullopt, noAnswer(printer, limits)};
    if (addresses->isEmpty())
        return {std::nullopt, QStringLiteral("There is no printer called %1.").arg(printer.Host)};
    QString reason;
    for (const QHostAddress& address : *addresses) {
        sockaddr_storage place;
        socklen_t size = 0;
        std::optional<Socket> socket = socketFor(address, printer.Port, place, size);
        if (!socket) return {std::nullopt, connectError(printer, errno)};
        if (::connect(socket->Fd(), reinterpret_cast<sockaddr*>(&place), size) != 0 &&
            errno != EINPROGRESS) {
            reason = connectError(printer, errno);
            continue;
        }
        switch (waitFor(socket->Fd(), POLLOUT, deadline, cancelled)) {
        case Wait::Cancelled: return {std::nullopt, cancelledText(printer)};
        case Wait::TimedOut: return {std::nullopt, noAnswer(printer, limits)};
        case Wait::Ready: break;
        }
        if (const int error = pendingError(socket->Fd())) {
            reason = connectError(printer, error);
            continue;
        }
        return {std::move(socket), QString()};
    }
    return {std::nullopt, reason};
}

int unacknowledged(int fd) {
    int queued = 0;
    return ::ioctl(fd, SIOCOUTQ, &queued) == 0 ? queued : -1;
}

// Writes every byte and waits until the printer has acknowledged them all; the reason why not.
QString writeAcknowledged(const Socket& socket, const QByteArray& bytes,
                          const PrinterAddress& printer, const std::atomic<bool>& cancelled,
                          const RawLimits& limits) {
    const QString stalled = QStringLiteral("The printer at %1 did not take the data within %2 "
                                           "seconds.")
                                .arg(printer.Text(), seconds(limits.StallMs));
    QDeadlineTimer progress(limits.StallMs);
    qsizetype written = 0;
    int queued = -1;
    for (;;) {
        const bool allWritten = written == bytes.size();
        // Once all is written, the queue is looked at after every slice.
        const QDeadlineTimer until = allWritten ? QDeadlineTimer(kSliceMs) : progress;
        short happened = 0;
        switch (waitFor(socket.Fd(), allWritten ? 0 : POLLOUT, until, cancelled, &happened)) {
        case Wait::Cancelled: return cancelledText(printer);
        case Wait::TimedOut:
            if (!allWritten) return stalled;
            break;
        case Wait::Ready: break;
        }
        if ((happened & (POLLERR | POLLHUP)) || pendingError(socket.Fd()))
            return resetText(printer);
        if (!allWritten) {
            const ssize_t sent = ::send(socket.Fd(), bytes.constData() + written,
                                        size_t(bytes.size() - written), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR) return resetText(printer);
            if (sent > 0) {
                written += sent;
                progress.setRemainingTime(limits.StallMs);
            }
            continue;
        }
        const int now = unacknowledged(socket.Fd());
        if (now == 0) return QString();
        if (now < 0) return resetText(printer);
        if (queued < 0 || now < queued) progress.setRemainingTime(limits.StallMs);
        else if (progress.hasExpired()) return stalled;
        queued = now;
    }
}

// After our side is shut down: the printer closing, or staying quiet, ends the send cleanly; a
// reset means that it threw away data it had been given.
QString closedCleanly(const Socket& socket, const PrinterAddress& printer,
                      const std::atomic<bool>& cancelled, const RawLimits& limits) {
    ::shutdown(socket.Fd(), SHUT_WR);
    const QDeadlineTimer deadline(limits.CloseMs);
    for (;;) {
        switch (waitFor(socket.Fd(), POLLIN, deadline, cancelled)) {
        case Wait::Cancelled: return cancelledText(printer);
        case Wait::TimedOut: return QString();
        case Wait::Ready: break;
        }
        char answer[512];
        const ssize_t got = ::recv(socket.Fd(), answer, sizeof answer, MSG_DONTWAIT);
        if (got == 0) return QString();
        if (got < 0 && errno != EAGAIN && errno != EINTR) return resetText(printer);
    }
}

}  // namespace

SendOutcome SendRaw(const PrinterAddress& printer, const QByteArray& bytes,
                    const std::atomic<bool>& cancelled, const RawLimits& limits) {
    const Connected connected = connectTo(printer, cancelled, limits);
    if (!connected.socket) return {false, connected.reason};
    QString reason = writeAcknowledged(*connected.socket, bytes, printer, cancelled, limits);
    if (reason.isEmpty()) reason = closedCleanly(*connected.socket, printer, cancelled, limits);
    return {reason.isEmpty(), reason};
}

StatusOutcome AskRawStatus(const PrinterAddress& printer, const std::atomic<bool>& cancelled,
                           const RawLimits& limits) {
    const Connected connected = connectTo(printer, cancelled, limits);
    if (!connected.socket) return {connected.reason, std::nullopt};
    const int fd = connected.socket->Fd();
    const QByteArray request(kStatusRequest);
    const QDeadlineTimer deadline(limits.StatusMs);
    StatusReplyReader reader;
    qsizetype written = 0;
    while (!reader.Complete()) {
        const bool allWritten = written == request.size();
        short happened = 0;
        if (waitFor(fd, allWritten ? POLLIN : POLLOUT, deadline, cancelled, &happened) !=
            Wait::Ready)
            break;
        if (!allWritten) {
            const ssize_t sent = ::send(fd, request.constData() + written,
                                        size_t(request.size() - written), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR) break;
            written += qMax<ssize_t>(sent, 0);
            continue;
        }
        char reply[512];
        const ssize_t got = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) break;
        if (got > 0) reader.Feed(QByteArrayView(reply, got));
    }
    if (cancelled) return {cancelledText(printer), std::nullopt};
    return {QString(), reader.Status(), reader.Complete()};
}

ExchangeOutcome ExchangeRaw(const PrinterAddress& printer, const QByteArray& request,
                            ReplyReader& reader, const std::atomic<bool>& cancelled,
                            const RawLimits& limits) {
    const Connected connected = connectTo(printer, cancelled, limits);
    if (!connected.socket) return {connected.reason};
    const int fd = connected.socket->Fd();
    const QDeadlineTimer deadline(limits.AnswerMs);
    ExchangeOutcome outcome;
    qsizetype written = 0;
    for (;;) {
        const bool allWritten = written == request.size();
        const bool settling = allWritten && reader.MayBeWhole();
        const QDeadlineTimer until =
            settling ? qMin(deadline, QDeadlineTimer(limits.SettleMs)) : deadline;
        switch (waitFor(fd, allWritten ? POLLIN : POLLOUT, until, cancelled)) {
        case Wait::Cancelled: return {cancelledText(printer)};
        case Wait::TimedOut:
            outcome.End = settling && !deadline.hasExpired() ? ReplyEnd::Quiet : ReplyEnd::TimedOut;
            return outcome;
        case Wait::Ready: break;
        }
        if (!allWritten) {
            const ssize_t sent = ::send(fd, request.constData() + written,
                                        size_t(request.size() - written), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR) return outcome;
            written += qMax<ssize_t>(sent, 0);
            continue;
        }
        char reply[4096];
        const ssize_t got = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return outcome;
        if (got < 0) continue;
        outcome.Received += got;
        if (outcome.Received > kMostReplyBytes) {
            outcome.End = ReplyEnd::TooLong;
            return outcome;
        }
        reader.Feed(QByteArrayView(reply, got));
    }
}
