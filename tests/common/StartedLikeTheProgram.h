// Runs a Qt Test object in a process started as the program starts: the session bus connection on
// its helper thread before QApplication, finished after it.
#pragma once

#include "StartupPreparation.h"

#include <QApplication>
#include <QTest>

template <typename TestObject>
int execStartedLikeTheProgram(int argc, char* argv[])
{
    startup::HelperThread connector = startup::connectSessionBusAside();
    QApplication application(argc, argv);
    startup::finishSessionBus(connector);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}
