// traywise-eval's command line and its work, apart from the program's entry so that a test can
// run it in its own process (and see how often each file is read and evaluated).
#pragma once

#include <QStringList>

#include <cstdio>

// Runs traywise-eval with the arguments after the program's name, writing what it prints to
// `out` and `err`; returns the exit status (0 all good, 1 a file gave no figures, 2 wrong usage).
int runEvalCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);
