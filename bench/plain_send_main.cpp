// The send's reference, as nc -q0 sends a file: it reads the file, connects to 127.0.0.1:PORT,
// writes all of it, shuts its side down and exits, without waiting for the printer.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

bool readAll(const char* path, std::vector<char>& content) {
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    char piece[65536];
    ssize_t got = 0;
    while ((got = ::read(file, piece, sizeof piece)) > 0)
        content.insert(content.end(), piece, piece + got);
    ::close(file);
    return got == 0;
}

bool writeAll(int connection, const std::vector<char>& content) {
    for (size_t at = 0; at < content.size();) {
        const ssize_t wrote = ::write(connection, content.data() + at, content.size() - at);
        if (wrote <= 0) return false;
        at += size_t(wrote);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    std::vector<char> content;
    if (!readAll(argv[2], content)) return 1;
    const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(std::atoi(argv[1])));
    if (connection < 0 ||
        ::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return 1;
    const bool sent = writeAll(connection, content) && ::shutdown(connection, SHUT_WR) == 0;
    ::close(connection);
    return sent ? 0 : 1;
}
