#include "dotwright.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    KeepPictureMemory();
    QApplication application(argc, argv);
    frm_Dotwright window;
    window.show();
    return application.exec();
}
