// A minimal Qt program linked with the same libraries as the program: it reads the file named on
// its command line and prints its size, with no window and no platform.
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    if (argc < 2) return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    std::printf("size: %lld\n", static_cast<long long>(file.readAll().size()));
    return 0;
}
