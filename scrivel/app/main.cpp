// scrivel: the script editor's desktop program.

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <exception>

#include "AppTitle.h"
#include "LaunchArguments.h"
#include "LaunchPlatform.h"
#include "MainWindow.h"
#include "platform_qt/CommandLine.h"

using namespace scrivel::app;

int main(int argc, char** argv)
{
    // --help and --version need no display: answered before Qt looks for one.
    const LaunchArguments early = parseLaunchArguments(platform::rawArguments(argc, argv).mid(1));
    // These are parsed from the raw arguments because application.arguments() cannot be used
    // before a QApplication exists.
    if (early.help || early.version) return *answerLaunchRequest(early);

    QApplication application(argc, argv);
    const LaunchArguments args = parseLaunchArguments(application.arguments().mid(1));
    // Any other request that answerLaunchRequest answers with a status ends the program here with
    // that status.
    if (const auto status = answerLaunchRequest(args)) return *status;

    LaunchPlatform platform(QString::fromUtf8(ApplicationTitle));
    // Files named on the command line become the preset answers of the matching open dialogs,
    // looked up by their titles.
    if (args.rom) platform.presetOpenChoice("Open ROM File", *args.rom);
    if (args.data) platform.presetOpenChoice("Open Text Block Data File", *args.data);

    try {
        MainWindow window(platform);
        platform.setParentWindow(&window);
        // The window may ask to close while it is being constructed; the program then ends without
        // showing it.
        if (window.closeRequested()) return 0;
        QObject::connect(&window, &MainWindow::closed, &application, &QApplication::quit);
        window.useSettings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                       QStringLiteral("Scrivel"), QStringLiteral("scrivel")));
        window.showAll();
        // The zero-delay timer opens the ROM once the event loop is running and the window is on
        // screen.
        if (args.rom)
            QTimer::singleShot(0, window.menu.openRom, &QAction::trigger);
        else
            window.offerLastFiles();
        application.exec();
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle), QString::fromLocal8Bit(error.what()));
        box.exec();
    }
    return 0;
}
