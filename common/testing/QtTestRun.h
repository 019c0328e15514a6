#pragma once
// The window test programs run several Qt Test classes in one process.
// Each class's log also goes to DIR/CLASS.txt when TOOLS_TEST_LOG_DIR names
// a folder (under Wine the standard output of a window program can be lost),
// and the tests drive Qt's own file dialogs, never the system's (which a
// test cannot fill in): call preferQtDialogs() before making the application.

#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QTest>

#include <string>
#include <vector>

namespace testing_support {

inline void preferQtDialogs() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

inline int runQtTest(QObject& test, int argc, char** argv)
{
    const QByteArray folder = qgetenv("TOOLS_TEST_LOG_DIR");
    if (folder.isEmpty()) return QTest::qExec(&test, argc, argv);
    // "a::B" names no file on Windows.
    const QString name = QString::fromLatin1(test.metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("."));
    const std::string file =
        QDir::toNativeSeparators(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".txt")))
            .toStdString() + ",txt";
    std::vector<std::string> owned = {"-o", file, "-o", "-,txt"};
    std::vector<char*> args(argv, argv + argc);
    for (std::string& a : owned) args.push_back(a.data());
    return QTest::qExec(&test, static_cast<int>(args.size()), args.data());
}

}  // namespace testing_support
