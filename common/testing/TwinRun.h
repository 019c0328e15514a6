#pragma once
// Running a command-line twin, or any command, through the shell as a user
// does, for the end-to-end tests of both programs. These tests are built for
// Linux only; the Windows build's twins are run from here through Wine.

#include <string>

namespace testing_support {

struct ShellRun {
    int status = -1;  // the exit status; -1 when the command did not exit
    std::string out;
    std::string err;
};

// text in single quotes, for the shell.
std::string shellQuoted(const std::string& text);

// Runs command through the shell: its status, standard output and error.
ShellRun runInShell(const std::string& command);

// Runs "TWIN ARGUMENTS" in folder (arguments already quoted for the shell),
// with launcher before it (such as "timeout 10"). TWIN is the program at
// builtPath, or the command in the environment variable commandVariable
// when that is set ("wine .../packwell-cli.exe" for the Windows build); the
// Windows paths in such a run's output are put in this side's form.
ShellRun runTwin(const char* commandVariable, const std::string& builtPath, const std::string& folder,
                 const std::string& arguments, const std::string& launcher = "");

}  // namespace testing_support
