#pragma once
// Runs scrivel-cli as a user's shell does, for the end-to-end tests.

#include <string>

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs "scrivel-cli ARGUMENTS" in folder: the program built with the tests,
// or the command in SCRIVEL_CLI_COMMAND ("wine .../scrivel-cli.exe" for the
// Windows build, started through Wine from this side). launcher goes before
// the program (such as "timeout 10").
CliRun runCli(const std::string& arguments, const std::string& folder = ".", const std::string& launcher = "");

// Runs command through the shell: its status, standard output and error.
CliRun runShell(const std::string& command);

// True when the twin under test lacks kind ("po": reading PO files,
// "spelling"), as SCRIVEL_CLI_LACKS says ("po spelling" for the Windows
// build).
bool twinLacks(const std::string& kind);
