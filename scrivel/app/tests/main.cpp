// The desktop program's window tests, run headless.

#include <QApplication>
#include <QTest>

#include "NavigationTest.h"
#include "StartStateTest.h"
#include "ViewAndHexTest.h"
#include "DemoTest.h"
#include "ExitTest.h"
#include "AboutTest.h"
#include "BuildTest.h"
#include "FontLineTest.h"
#include "FitTest.h"
#include "TeamTest.h"
#include "WorkbenchTest.h"
#include "testing/QtTestRun.h"

int main(int argc, char** argv)
{
    // Called before the QApplication is constructed, so it takes effect for the whole run.
    testing_support::preferQtDialogs();
    QApplication application(argc, argv);
    // Each runQtTest result is added here; a test object lives only inside its own block, so one
    // window test is destroyed before the next is created and run.
    int failures = 0;
    {
        // StartStateTest runs first, before any other test has used the application object.
        scrivel::app::testing::StartStateTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::WorkbenchTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::NavigationTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::ViewAndHexTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::ExitTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::DemoTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::AboutTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::BuildTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::FontLineTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::FitTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    {
        scrivel::app::testing::TeamTest test;
        failures += testing_support::runQtTest(test, argc, argv);
    }
    // Any sum other than zero becomes status 1, so the exit code tells only whether some test
    // failed, not how many.
    return failures == 0 ? 0 : 1;
}
