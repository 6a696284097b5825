// The program dedar (see app/Program.h).
#include "app/Program.h"
#include "platform/base/GuardedApplication.h"

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    return RunDedar(app);
}
