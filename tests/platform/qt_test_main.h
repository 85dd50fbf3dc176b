// The main() of a QTest binary: the offscreen platform unless a display platform was
// chosen, an explicit application font (the machine's default differs), then the tests.
// LUMISK_QTEST_MAIN(TestClass) at the end of the test file.
#pragma once

#include <QApplication>
#include <QFont>
#include <QTest>

#define LUMISK_QTEST_MAIN(TestClass)                          \
    int main(int argc, char** argv) {                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { \
            qputenv("QT_QPA_PLATFORM", "offscreen");          \
        }                                                     \
        QApplication app(argc, argv);                         \
        QFont font("Liberation Sans");                        \
        font.setPixelSize(13);                                \
        QApplication::setFont(font);                          \
        TestClass tests;                                      \
        return QTest::qExec(&tests, argc, argv);              \
    }
