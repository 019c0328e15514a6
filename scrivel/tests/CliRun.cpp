/*
 * Starts scrivel-cli for the tests through testing_support::runTwin, and reads SCRIVEL_CLI_LACKS
 * to tell which features the program under test lacks.
 */
#include "CliRun.h"

#include <cstdlib>

CliRun runCli(const std::string& arguments, const std::string& folder, const std::string& launcher)
{
    return testing_support::runTwin("SCRIVEL_CLI_COMMAND", SCRIVEL_CLI, folder, arguments, launcher);
}

bool twinLacks(const std::string& kind)
{
    const char* lacks = std::getenv("SCRIVEL_CLI_LACKS");
    // Padding the list and kind with spaces matches whole words only.
    return lacks && (" " + std::string(lacks) + " ").find(" " + kind + " ") != std::string::npos;
}
