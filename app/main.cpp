// The program dedar (see app/Program.h).
#include "app/Program.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return RunDedar(app);
}
