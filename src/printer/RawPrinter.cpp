/*
 * Talks to a printer over TCP, with a fresh connection for each call, to send data, ask for its
 * status or exchange a request for an answer. All three entry points begin with connectTo and then
 * wait on the non-blocking socket through waitFor, which works in short slices so that deadlines
 * and the cancelled flag are noticed soon. A send runs in a fixed order, writeAll, acknowledged,
 * then closedCleanly unless the printer has already closed, and an empty reason means success. The
 * two asking calls first write the whole request, then pass what arrives to a reader that judges
 * whether the answer is complete.
 */
#include "printer/RawPrinter.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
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

// The longest single wait before cancelled is looked at again, in milliseconds; the name lookup is
// watched at the same pace.
constexpr int kSliceMs = 20;
// The queue of data not yet acknowledged gives no event when it empties: it is looked at again
// after waits that start well under a millisecond and double up to a slice.
constexpr std::chrono::microseconds kFirstQueueLook(100);
constexpr std::chrono::microseconds kLastQueueLook(kSliceMs * 1000);
// Far more than any listing or graphic a printer holds.
constexpr qint64 kMostReplyBytes = 64 * 1024 * 1024;

// Ready covers errors and hang-ups as well as the events asked for, so callers still have to find
// out which it was.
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
    // The moved-from object is left with -1, which the destructor skips; otherwise both objects
    // would close the same descriptor.
    Socket(Socket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits for events on fd (none: only for an error or a hang-up) until the deadline, looking at
// cancelled at least every slice; an event ends the wait at once.
Wait waitFor(int fd, short events, const QDeadlineTimer& deadline,
             const std::atomic<bool>& cancelled, short* happened = nullptr) {
    for (;;) {
        // Cancelling is tested before the deadline, so it wins when both hold.
        if (cancelled) return Wait::Cancelled;
        if (deadline.hasExpired()) return Wait::TimedOut;
        // With 50 ms left the waits are 20, 20 and 10 ms: the last slice shrinks so that the
        // deadline is not overrun by a whole slice.
        const std::chrono::nanoseconds slice =
            std::min(deadline.remainingTimeAsDuration(),
                     std::chrono::nanoseconds(std::chrono::milliseconds(kSliceMs)));
        // ppoll takes seconds and nanoseconds apart, so 20 ms becomes 0 and 20000000. The
        // nanoseconds matter for the queue looks of 100 microseconds, which poll's whole
        // milliseconds could not express.
        const timespec waited{time_t(slice.count() / 1000000000), long(slice.count() % 1000000000)};
        pollfd watched{fd, events, 0};
        // Zero or a failure such as an interrupting signal goes round the loop, where the flag and
        // the deadline are looked at afresh.
        if (::ppoll(&watched, 1, &waited, nullptr) > 0) {
            if (happened) *happened = watched.revents;
            return Wait::Ready;
        }
    }
}

// Reading SO_ERROR also clears it, so an error found here has to be acted on at once: a second
// call may return 0.
int pendingError(int fd) {
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

// Rounds up, so that a short limit never reads as 0 seconds: 300 gives 1, 5000 gives 5 and 5001
// gives 6.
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

// Holds either an open socket with an empty reason, or no socket and the reason for it.
struct Connected {
    std::optional<Socket> socket;
    QString reason;
};

// The printer's addresses; a name is looked up on a thread of its own, so that the wait for it
// stays bounded.
std::optional<QList<QHostAddress>> addressesOf(const QString& host, const QDeadlineTimer& deadline,
                                               const std::atomic<bool>& cancelled) {
    // A numeric address needs no lookup and so no thread.
    const QHostAddress numeric(host);
    if (!numeric.isNull()) return QList<QHostAddress>{numeric};
    // The host is captured by value because the detached thread may outlive this call. Dropping
    // the future of a packaged_task does not wait for the thread, so an abandoned lookup simply
    // finishes on its own.
    std::packaged_task<QList<QHostAddress>()> lookup(
        [host] { return QHostInfo::fromName(host).addresses(); });
    std::future<QList<QHostAddress>> found = lookup.get_future();
    std::thread(std::move(lookup)).detach();
    // Giving up returns nullopt, which the caller must keep apart from an empty list: that one
    // means the lookup ended without finding an address.
    while (found.wait_for(std::chrono::milliseconds(kSliceMs)) != std::future_status::ready)
        if (cancelled || deadline.hasExpired()) return std::nullopt;
    return found.get();
}

std::optional<Socket> socketFor(const QHostAddress& address, quint16 port,
                                sockaddr_storage& place, socklen_t& size) {
    // Cleared first, so that the fields not set below are zero. sockaddr_storage has room for
    // either family, and size tells connect how much of it counts.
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
    // Non-blocking, so that connect, send and recv return at once and the waiting is left to
    // waitFor, where it can be cancelled. SOCK_CLOEXEC keeps the descriptor out of programs
    // started by exec.
    const int fd = ::socket(place.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    return Socket(fd);
}

Connected connectTo(const PrinterAddress& printer, const std::atomic<bool>& cancelled,
                    const RawLimits& limits) {
    // One deadline for the lookup and all addresses together, so a name with several addresses
    // does not multiply the wait.
    const QDeadlineTimer deadline(limits.ConnectMs);
    const std::optional<QList<QHostAddress>> addresses =
        addressesOf(printer.Host, deadline, cancelled);
    // Has to come before the test of addresses, since a cancelled lookup and one out of time both
    // return nullopt.
    if (cancelled) return {std::nullopt, cancelledText(printer)};
    if (!addresses) return {std::nullopt, noAnswer(printer, limits)};
    if (addresses->isEmpty())
        return {std::nullopt, QStringLiteral("There is no printer called %1.").arg(printer.Host)};
    QString reason;
    // An address that refuses or fails leads on to the next, and the reason kept is that of the
    // last one tried. A timeout ends the search, because the shared deadline leaves no time for
    // another.
    for (const QHostAddress& address : *addresses) {
        sockaddr_storage place;
        socklen_t size = 0;
        std::optional<Socket> socket = socketFor(address, printer.Port, place, size);
        if (!socket) return {std::nullopt, connectError(printer, errno)};
        // EINPROGRESS is the usual result on a non-blocking socket: the connection is still being
        // made, and the wait below sees it through.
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
        // A socket turns writable when the connection fails as well as when it succeeds; only the
        // pending error tells the two apart.
        if (const int error = pendingError(socket->Fd())) {
            reason = connectError(printer, error);
            continue;
        }
        return {std::move(socket), QString()};
    }
    return {std::nullopt, reason};
}

// Counts the bytes in the send queue that the other side has not acknowledged, sent or not; -1
// when the count cannot be had.
int unacknowledged(int fd) {
    int queued = 0;
    return ::ioctl(fd, SIOCOUTQ, &queued) == 0 ? queued : -1;
}

QString stalledText(const PrinterAddress& printer, const RawLimits& limits) {
    return QStringLiteral("The printer at %1 did not take the data within %2 seconds.")
        .arg(printer.Text(), seconds(limits.StallMs));
}

// Writes every byte, then ends our side of the connection; the reason why not.
QString writeAll(const Socket& socket, const QByteArray& bytes, const PrinterAddress& printer,
                 const std::atomic<bool>& cancelled, const RawLimits& limits) {
    // Restarted whenever the socket takes some bytes, so it bounds a standstill and not the whole
    // transfer: a large graphic may take far longer than StallMs.
    QDeadlineTimer progress(limits.StallMs);
    for (qsizetype written = 0; written < bytes.size();) {
        short happened = 0;
        switch (waitFor(socket.Fd(), POLLOUT, progress, cancelled, &happened)) {
        case Wait::Cancelled: return cancelledText(printer);
        case Wait::TimedOut: return stalledText(printer, limits);
        case Wait::Ready: break;
        }
        if ((happened & (POLLERR | POLLHUP)) || pendingError(socket.Fd()))
            return resetText(printer);
        // send may take only part of the rest, so written moves by what was taken. MSG_NOSIGNAL
        // turns a broken connection into an error return; without it SIGPIPE could end the
        // program.
        const ssize_t sent = ::send(socket.Fd(), bytes.constData() + written,
                                    size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINTR) return resetText(printer);
        if (sent > 0) {
            written += sent;
            progress.setRemainingTime(limits.StallMs);
        }
    }
    ::shutdown(socket.Fd(), SHUT_WR);
    return QString();
}

// What the printer said on the connection: nothing yet, its end, or a reset.
enum class Heard { Nothing, Closed, Reset };

// Reads what the printer sent, and throws it away.
Heard hear(int fd) {
    char answer[512];
    const ssize_t got = ::recv(fd, answer, sizeof answer, MSG_DONTWAIT);
    if (got == 0) return Heard::Closed;
    if (got < 0 && errno != EAGAIN && errno != EINTR) return Heard::Reset;
    // Reached both when data was read and dropped and when there was none to read; callers treat
    // the two alike.
    return Heard::Nothing;
}

struct Acknowledged {
    QString reason;  // why not
    bool closed = false;  // the printer has closed its end
};

// Waits until the printer has acknowledged every byte and our end. Its close or reset ends a
// wait at once; its acknowledgements give no event, so the queue is looked at again and again.
Acknowledged acknowledged(int fd, const PrinterAddress& printer,
                          const std::atomic<bool>& cancelled, const RawLimits& limits) {
    QDeadlineTimer progress(limits.StallMs);
    std::chrono::microseconds nextLook = kFirstQueueLook;
    // No look has been taken yet, so the first count always starts the stall clock.
    int queued = -1;
    bool closed = false;
    for (;;) {
        // The pending error is looked at first, so that an empty queue is taken as success only
        // while the connection has no error.
        const int now = pendingError(fd) ? -1 : unacknowledged(fd);
        if (now < 0) return {resetText(printer)};
        if (now == 0) return {QString(), closed};
        // Only a shrinking queue counts as progress: going from 3000 to 2000 restarts the clock,
        // while staying at 3000 lets it run on to the stall.
        if (queued < 0 || now < queued) progress.setRemainingTime(limits.StallMs);
        else if (progress.hasExpired()) return {stalledText(printer, limits)};
        queued = now;
        // Running out of this time is no failure, only the moment for the next look at the queue.
        const QDeadlineTimer until = qMin(progress, QDeadlineTimer(nextLook, Qt::PreciseTimer));
        // The waits run 100, 200, 400 and so on to 12800 microseconds, then stay at 20000: a short
        // send is confirmed quickly and a long one costs few looks.
        nextLook = std::min(2 * nextLook, kLastQueueLook);
        // Once the printer has closed, its end stays readable: only the queue is looked at.
        short happened = 0;
        if (waitFor(closed ? -1 : fd, POLLIN, until, cancelled, &happened) == Wait::Cancelled)
            return {cancelledText(printer)};
        if (happened & POLLERR) return {resetText(printer)};
        if (!(happened & POLLIN)) continue;
        switch (hear(fd)) {
        case Heard::Reset: return {resetText(printer)};
        // From now on the wait is given -1, which ppoll ignores, so it becomes a plain sleep.
        // Watching the closed end would return at once each time and spin the loop.
        case Heard::Closed: closed = true; break;
        case Heard::Nothing: break;
        }
    }
}

// Once all was acknowledged: the printer closing, or staying quiet for CloseMs, ends the send
// cleanly; a reset means that it threw away data it had been given.
QString closedCleanly(int fd, const PrinterAddress& printer, const std::atomic<bool>& cancelled,
                      const RawLimits& limits) {
    // Not extended by data from the printer, so one that keeps talking also ends the wait after
    // CloseMs, and that counts as a clean end.
    const QDeadlineTimer deadline(limits.CloseMs);
    for (;;) {
        switch (waitFor(fd, POLLIN, deadline, cancelled)) {
        case Wait::Cancelled: return cancelledText(printer);
        case Wait::TimedOut: return QString();
        case Wait::Ready: break;
        }
        switch (hear(fd)) {
        case Heard::Reset: return resetText(printer);
        case Heard::Closed: return QString();
        case Heard::Nothing: break;
        }
    }
}

// Writes every byte and ends our side; the reason why they do not count as sent.
QString deliver(const Socket& socket, const QByteArray& bytes, const PrinterAddress& printer,
                const std::atomic<bool>& cancelled, const RawLimits& limits) {
    if (QString reason = writeAll(socket, bytes, printer, cancelled, limits); !reason.isEmpty())
        return reason;
    const Acknowledged all = acknowledged(socket.Fd(), printer, cancelled, limits);
    // Returns the failure, or an empty reason when the printer has already closed and there is
    // nothing left to wait for.
    if (!all.reason.isEmpty() || all.closed) return all.reason;
    return closedCleanly(socket.Fd(), printer, cancelled, limits);
}

}  // namespace

SendOutcome SendRaw(const PrinterAddress& printer, const QByteArray& bytes,
                    const std::atomic<bool>& cancelled, const RawLimits& limits) {
    const Connected connected = connectTo(printer, cancelled, limits);
    if (!connected.socket) return {false, connected.reason};
    const QString reason = deliver(*connected.socket, bytes, printer, cancelled, limits);
    return {reason.isEmpty(), reason};
}

StatusOutcome AskRawStatus(const PrinterAddress& printer, const std::atomic<bool>& cancelled,
                           const RawLimits& limits) {
    const Connected connected = connectTo(printer, cancelled, limits);
    if (!connected.socket) return {connected.reason, std::nullopt};
    const int fd = connected.socket->Fd();
    const QByteArray request(kStatusRequest);
    // Covers writing the request as well as reading the replies.
    const QDeadlineTimer deadline(limits.StatusMs);
    StatusReplyReader reader;
    qsizetype written = 0;
    while (!reader.Complete()) {
        const bool allWritten = written == request.size();
        short happened = 0;
        // Writing and reading take turns: the socket is watched for room until the request is out,
        // and only then for replies. A timeout, a cancel or a lost connection just leaves the
        // loop, and what was read so far is sorted out below.
        if (waitFor(fd, allWritten ? POLLIN : POLLOUT, deadline, cancelled, &happened) !=
            Wait::Ready)
            break;
        if (!allWritten) {
            const ssize_t sent = ::send(fd, request.constData() + written,
                                        size_t(request.size() - written), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR) break;
            // A failed send that may be retried returns -1, which must not move written back. If 4
            // of the 6 bytes go out, the next round offers the last 2.
            written += qMax<ssize_t>(sent, 0);
            continue;
        }
        char reply[512];
        const ssize_t got = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) break;
        if (got > 0) reader.Feed(QByteArrayView(reply, got));
    }
    if (cancelled) return {cancelledText(printer), std::nullopt};
    // The reason stays empty even when no reply came, since the printer was reached; Status and
    // Whole tell how much it answered.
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
        // Asked anew each round, as further bytes may show that the answer goes on after all.
        const bool settling = allWritten && reader.MayBeWhole();
        // The settle time starts afresh after each piece, so only an unbroken quiet ends the
        // answer, and it never reaches past the overall deadline.
        const QDeadlineTimer until =
            settling ? qMin(deadline, QDeadlineTimer(limits.SettleMs)) : deadline;
        switch (waitFor(fd, allWritten ? POLLIN : POLLOUT, until, cancelled)) {
        case Wait::Cancelled: return {cancelledText(printer)};
        case Wait::TimedOut:
            // Quiet needs both an answer that may be whole and time left overall. Once AnswerMs is
            // used up the end is TimedOut, even if the reader would have been content.
            outcome.End = settling && !deadline.hasExpired() ? ReplyEnd::Quiet : ReplyEnd::TimedOut;
            return outcome;
        case Wait::Ready: break;
        }
        if (!allWritten) {
            const ssize_t sent = ::send(fd, request.constData() + written,
                                        size_t(request.size() - written), MSG_NOSIGNAL);
            // End is still Closed here, its initial value, which stands for a lost connection as
            // well as an orderly close.
            if (sent < 0 && errno != EAGAIN && errno != EINTR) return outcome;
            written += qMax<ssize_t>(sent, 0);
            continue;
        }
        char reply[4096];
        const ssize_t got = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return outcome;
        if (got < 0) continue;
        outcome.Received += got;
        // The piece that crosses the limit is counted but not fed to the reader; exactly 67108864
        // bytes still pass.
        if (outcome.Received > kMostReplyBytes) {
            outcome.End = ReplyEnd::TooLong;
            return outcome;
        }
        reader.Feed(QByteArrayView(reply, got));
    }
}
