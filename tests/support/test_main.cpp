/*
 * Runs the tests inside a Qt application, with widgets or without by build flag.
 */
#include "app/Formatos.h"

#include <gtest/gtest.h>

#ifdef TRELVANOMIST_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    // Qt chooses its platform plugin while the application is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    ConfigurarFormatos();
    return RUN_ALL_TESTS();
}
