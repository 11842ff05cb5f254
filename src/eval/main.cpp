// traywise-eval: reads test files as the desktop program opens them and prints their indicators.
#include "EvalCommand.h"

#include <QFile>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return runEvalCommand(arguments, stdout, stderr);
}
