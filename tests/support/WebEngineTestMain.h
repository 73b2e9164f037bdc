#pragma once

#include <QApplication>
#include <QTest>

// A test main for screens with a web view: the sandbox cannot run as root, which test
// machines often are, and the web view needs shared OpenGL contexts set before the application.
#define LUMORA_WEBENGINE_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                                         \
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))                                       \
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");                                          \
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                              \
        QApplication app(argc, argv);                                                                        \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
