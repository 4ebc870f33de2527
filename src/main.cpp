#include "dotwright.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    frm_Dotwright window;
    window.show();
    return application.exec();
}
