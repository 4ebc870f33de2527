#include "SendSpeed.h"

#include "Operations.h"
#include "PaintTimer.h"
#include "PairTable.h"
#include "TimedProgram.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kMostMsOverPlain = 100;
// Far beyond any send on loopback, even on a busy machine.
constexpr double kLongestWaitMs = 20000;

// A printer on 127.0.0.1 that takes each connection in turn, reads it to its end and closes
// it; it answers nothing, so a status request stays unanswered until the asker gives up.
class SilentPrinter {
public:
    SilentPrinter() {
        m_listening = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listening < 0 ||
            ::bind(m_listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listening, 4) != 0 ||
            ::getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("the benchmark's printer cannot listen");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~SilentPrinter() {
        m_stop = true;
        m_thread.join();
        ::close(m_listening);
    }
    int Port() const { return m_port; }
    long long BytesRead() const { return m_bytesRead; }

private:
    // Waits for the socket to be readable, a while at a time, until asked to stop.
    bool readable(int socket) const {
        pollfd ready{socket, POLLIN, 0};
        while (!m_stop)
            if (::poll(&ready, 1, 50) > 0) return true;
        return false;
    }
    void serve() {
        while (readable(m_listening)) {
            const int connection = ::accept(m_listening, nullptr, nullptr);
            if (connection < 0) continue;
            char buffer[65536];
            for (ssize_t got = 1; got > 0 && readable(connection);) {
                got = ::read(connection, buffer, sizeof buffer);
                if (got > 0) m_bytesRead += got;
            }
            ::close(connection);
        }
    }

    int m_listening = -1;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<long long> m_bytesRead = 0;
    std::thread m_thread;
};

// What nc -q0 does with the file: connect, write it all, end the writing and close.
std::optional<double> sendPlainly(int port, const QByteArray& content, std::string& error) {
    const Clock::time_point start = Clock::now();
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    bool sent = connection >= 0 &&
                ::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    for (qsizetype at = 0; sent && at < content.size();) {
        const ssize_t wrote =
            ::write(connection, content.constData() + at, size_t(content.size() - at));
        sent = wrote > 0;
        at += wrote;
    }
    sent = sent && ::shutdown(connection, SHUT_WR) == 0;
    if (connection >= 0) ::close(connection);
    if (!sent) return error = "the plain send failed", std::nullopt;
    return MsSince(start);
}

}  // namespace

void MeasureSend(const Fixtures& fixtures, PairTable& table, int runs) {
    const std::string name = "send_to/dense, printer silent on status";
    const SilentPrinter printer;
    const std::string address = "127.0.0.1:" + std::to_string(printer.Port());
    const std::string file = QFile::encodeName(fixtures.StartupGrf).toStdString();
    QFile grf(fixtures.StartupGrf);
    if (!grf.open(QIODevice::ReadOnly)) qFatal("cannot read %s", file.c_str());
    const QByteArray content = grf.readAll();
    table.Add(name, std::nullopt, "beside what nc -q0 does");
    std::vector<double> ours, plain;
    for (int run = 0; run < runs; ++run)
        table.Run(
            name,
            [&](std::string& error) {
                const std::optional<double> ms = RunTimed(
                    {DOTWRIGHT_PROGRAM, "--send-to", address, file}, kLongestWaitMs, error);
                if (ms) ours.push_back(*ms);
                return ms;
            },
            [&](std::string& error) {
                const std::optional<double> ms = sendPlainly(printer.Port(), content, error);
                if (ms) plain.push_back(*ms);
                return ms;
            });
    const double over = Quantile(ours, 0.5) - Quantile(plain, 0.5);
    table.Limit(name, over <= kMostMsOverPlain,
                std::to_string(int(over)) + " ms over it, at most " +
                    std::to_string(int(kMostMsOverPlain)));
}
