#pragma once
// Runs scrivel-cli as a user's shell does, for the end-to-end tests.

#include <string>

#include "testing/TwinRun.h"

using CliRun = testing_support::ShellRun;

// Runs "scrivel-cli ARGUMENTS" in folder: the program built with the tests,
// or the command in SCRIVEL_CLI_COMMAND ("wine .../scrivel-cli.exe" for the
// Windows build, started through Wine from this side). launcher goes before
// the program (such as "timeout 10").
CliRun runCli(const std::string& arguments, const std::string& folder = ".", const std::string& launcher = "");

// True when the twin under test lacks kind ("po": reading PO files,
// "spelling"), as SCRIVEL_CLI_LACKS says ("po spelling" for the Windows
// build).
bool twinLacks(const std::string& kind);
