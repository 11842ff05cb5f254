// Program entry.
#include "TraywiseApp.h"

// Hands the arguments to TraywiseApp::run, whose result becomes the exit status.
int main(int argc, char* argv[])
{
    return TraywiseApp::run(argc, argv);
}
