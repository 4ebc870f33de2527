/*
 * Runs a watcher thread that looks at the deadline and the cancelled flag about every 20 ms, until
 * it ends the exchange or the destructor stops it.
 */
#include "printer/ServerExchange.h"

#include <sys/socket.h>

namespace {

constexpr auto kSlice = std::chrono::milliseconds(20);

}  // namespace

// m_watcher is declared last, so the mutex, deadline and flags exist before its thread uses them.
ServerExchange::ServerExchange(int fd, const std::atomic<bool>& cancelled)
    : m_fd(fd), m_cancelled(cancelled), m_watcher([this] { watch(); }) {}

ServerExchange::~ServerExchange() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_watcher.join();
}

void ServerExchange::Begin(qint64 ms) {
    const std::lock_guard lock(m_mutex);
    m_deadline.setRemainingTime(ms);
}

bool ServerExchange::Waiting() const {
    const std::lock_guard lock(m_mutex);
    return !m_ended && !m_cancelled && !m_deadline.hasExpired();
}

void ServerExchange::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        const bool expired = m_deadline.hasExpired();
        if (expired || m_cancelled) {
            m_timedOut = expired && !m_cancelled;
            m_ended = true;
            ::shutdown(m_fd, SHUT_RD);
            // The watcher is gone for good: a later Begin sets a deadline but cannot revive the
            // connection.
            return;
        }
        m_wake.wait_for(lock, kSlice);
    }
}
