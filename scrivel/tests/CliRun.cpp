#include "CliRun.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

#include "testing/TempDir.h"

CliRun runShell(const std::string& command)
{
    testing_support::TempDir scratch;
    const std::string errPath = (scratch / "stderr").string();
    CliRun run;
    FILE* pipe = ::popen((command + " 2>'" + errPath + "'").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), got);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = testing_support::readFile(errPath);
    return run;
}

CliRun runCli(const std::string& arguments, const std::string& folder, const std::string& launcher)
{
    const char* override = std::getenv("SCRIVEL_CLI_COMMAND");
    const std::string program = override && *override ? override : "'" SCRIVEL_CLI "'";
    CliRun run = runShell("cd '" + folder + "' && " + launcher + " " + program + " " + arguments);
    if (override && *override) {
        run.out = testing_support::withoutWinePaths(run.out);
        run.err = testing_support::withoutWinePaths(run.err);
    }
    return run;
}

bool twinLacks(const std::string& kind)
{
    const char* lacks = std::getenv("SCRIVEL_CLI_LACKS");
    return lacks && (" " + std::string(lacks) + " ").find(" " + kind + " ") != std::string::npos;
}
