// The least a Qt program without widgets does: its application object, and an exit. The
// command line's start-up is timed beside it.
#include <QCoreApplication>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    return 0;
}
