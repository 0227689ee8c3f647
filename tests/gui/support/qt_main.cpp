// gtest main for widget tests: one QApplication on the offscreen platform.
#include <QApplication>

#ifdef MN_TEST_FENSTER
#include "app/Anwendung.h"
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Under the C locale: the window speaks German whatever the system's.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef MN_TEST_FENSTER
    // The window's tests see the locale that the program's main() sets.
    zm::GebietsschemaDeutsch();
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
