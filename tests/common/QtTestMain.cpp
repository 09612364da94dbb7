// main() for test programs that need a QApplication (widgets, event loop, local sockets).
#include "platform/UserInterface.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::RussianSystemLocale russian;
    QApplication app(argc, argv);
    russian.restore();
    // Windows behave as in the programs: Russian texts, and the programs' key rules.
    platform::PrepareUserInterface(QString());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
