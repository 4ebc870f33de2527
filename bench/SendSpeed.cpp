#include "SendSpeed.h"

#include "Operations.h"
#include "PairTable.h"
#include "TimedProgram.h"
#include "dotwright.h"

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

// How the benchmark's printer ends a connection once it has read all of it.
enum class PrinterEnd { Closes, StaysSilent };

// A printer on 127.0.0.1 that takes each connection in turn and reads it to its end; then it
// closes it, or holds it open and says nothing until the benchmark is over.
class BenchPrinter {
public:
    explicit BenchPrinter(PrinterEnd end) : m_end(end) {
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
    ~BenchPrinter() {
        m_stop = true;
        m_thread.join();
        for (const int held : m_held) ::close(held);
        ::close(m_listening);
    }
    int Port() const { return m_port; }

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
            for (ssize_t got = 1; got > 0 && readable(connection);)
                got = ::read(connection, buffer, sizeof buffer);
            if (m_end == PrinterEnd::Closes) ::close(connection);
            else m_held.push_back(connection);
        }
    }

    const PrinterEnd m_end;
    int m_listening = -1;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    std::vector<int> m_held;  // only the serving thread touches it until it has ended
    std::thread m_thread;
};

// The pair of one printer: our send beside the plain one, and its limit on how much longer
// ours takes.
void measureAgainst(PrinterEnd end, const std::string& file, double mostMsOver,
                    PairTable& table, int runs) {
    const std::string name = end == PrinterEnd::Closes ? "send_to/dense, printer closes"
                                                       : "send_to/dense, printer silent";
    const BenchPrinter printer(end);
    const std::string port = std::to_string(printer.Port());
    table.Add(name, std::nullopt, "beside nc -q0's connect, write, shut down, exit");
    std::vector<double> ours, plain;
    const auto timed = [](const std::vector<std::string>& command, std::vector<double>& times,
                          std::string& error) {
        const std::optional<double> ms = RunTimed(command, kLongestWaitMs, error);
        if (ms) times.push_back(*ms);
        return ms;
    };
    for (int run = 0; run < runs; ++run)
        table.Run(
            name,
            [&](std::string& error) {
                return timed({DOTWRIGHT_PROGRAM, "--send-to", "127.0.0.1:" + port, file}, ours,
                             error);
            },
            [&](std::string& error) {
                return timed({DOTWRIGHT_PLAIN_SEND, port, file}, plain, error);
            });
    const double over = Quantile(ours, 0.5) - Quantile(plain, 0.5);
    table.Limit(name, over <= mostMsOver,
                std::to_string(int(over)) + " ms over it, at most " +
                    std::to_string(int(mostMsOver)));
}

}  // namespace

void MeasureSend(const Fixtures& fixtures, PairTable& table, int runs) {
    const std::string file = QFile::encodeName(fixtures.StartupGrf).toStdString();
    measureAgainst(PrinterEnd::Closes, file, kMostMsOverPlain, table, runs);
    // A printer that stays open is waited for as long as the send's rule needs.
    measureAgainst(PrinterEnd::StaysSilent, file, RawLimits().CloseMs + kMostMsOverPlain, table,
                   runs);
}
