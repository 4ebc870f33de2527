#pragma once

#include <QDeadlineTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Bounds every exchange on a connection to the print server by one deadline, however slowly
// the server answers: when the deadline passes or the work is cancelled, a thread of its own
// shuts the connection's reading side, which ends the wait under way. It must end before the
// connection is closed.
class ServerExchange {
public:
    ServerExchange(int fd, const std::atomic<bool>& cancelled);
    ~ServerExchange();
    ServerExchange(const ServerExchange&) = delete;
    ServerExchange& operator=(const ServerExchange&) = delete;

    // A new exchange, which must be over within ms.
    void Begin(qint64 ms);
    // Whether an exchange was ended because its deadline passed.
    bool TimedOut() const { return m_timedOut; }
    bool Ended() const { return m_ended; }
    // Whether the connection can still be asked, for libcups's own waits.
    bool Waiting() const;

private:
    void watch();

    const int m_fd;
    const std::atomic<bool>& m_cancelled;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    bool m_stop = false;
    std::atomic<bool> m_ended = false;
    std::atomic<bool> m_timedOut = false;
    std::thread m_watcher;
};
