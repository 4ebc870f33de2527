#pragma once

#include "support/FakePrinter.h"

#include <QString>

#include <list>

// A print server of our own on 127.0.0.1 that takes every request and answers it one byte a
// second, for as long as the asker waits: an answer that never ends for any deadline but its
// own. Point libcups at Address() with CUPS_SERVER.
class SlowPrintServer {
public:
    SlowPrintServer() {
        m_listener = ListenOnLoopback(16, m_port, "the slow print server");
        m_thread = std::thread([this] { serve(); });
    }

    ~SlowPrintServer() {
        m_stop = true;
        m_thread.join();
        const std::lock_guard lock(m_mutex);
        for (std::thread& answering : m_answering) answering.join();
        ::close(m_listener);
    }
    SlowPrintServer(const SlowPrintServer&) = delete;
    SlowPrintServer& operator=(const SlowPrintServer&) = delete;

    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int Connections() const { return m_connections; }

private:
    void serve() {
        while (!m_stop) {
            const int connection = NextConnection(m_listener, m_stop);
            if (connection < 0) continue;
            ++m_connections;
            const std::lock_guard lock(m_mutex);
            m_answering.emplace_back([this, connection] { answer(connection); });
        }
    }

    // Reads what comes, and every second writes the next byte of an answer without end.
    void answer(int connection) {
        static const char kHead[] = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n";
        char request[4096];
        bool closed = false;
        for (qsizetype at = 0; !m_stop && !closed; ++at) {
            const char next = at < qsizetype(sizeof kHead) - 1 ? kHead[at] : 'X';
            if (::send(connection, &next, 1, MSG_NOSIGNAL) != 1) break;
            for (int waited = 0; waited < 1000 && !m_stop && !closed; waited += 20)
                closed = ReadableWithin(connection, 20, m_stop) &&
                         ::recv(connection, request, sizeof request, MSG_DONTWAIT) <= 0;
        }
        ::close(connection);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_connections = 0;
    std::mutex m_mutex;
    std::list<std::thread> m_answering;
    std::thread m_thread;
};
