/*
 * Runs commands through std::system, sending their output into files in a scratch folder, and then
 * reads those files back. runTwin builds such a command from a folder, a launcher and either the
 * built program or an override taken from the environment.
 */
#include "TwinRun.h"

#include <cstdlib>
#include <sys/wait.h>

#include "TempDir.h"

namespace testing_support {

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // Each quote closes the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ShellRun runInShell(const std::string& command)
{
    TempDir scratch;
    const std::string out = (scratch / "stdout").string();
    const std::string err = (scratch / "stderr").string();
    // Braces, so that the streams of every command in a list are kept.
    const int raw =
        std::system(("{ " + command + "\n} >" + shellQuoted(out) + " 2>" + shellQuoted(err)).c_str());
    ShellRun run;
    // If the command cannot be started (-1) or ends by a signal, status stays -1.
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

ShellRun runTwin(const char* commandVariable, const std::string& builtPath, const std::string& folder,
                 const std::string& arguments, const std::string& launcher)
{
    const char* command = std::getenv(commandVariable);
    const bool overridden = command && *command;
    const std::string twin = overridden ? std::string(command) : shellQuoted(builtPath);
    ShellRun run = runInShell("cd " + shellQuoted(folder) + " && " + launcher + " " + twin + " " + arguments);
    if (overridden) {
        run.out = withoutWinePaths(run.out);
        run.err = withoutWinePaths(run.err);
    }
    return run;
}

}  // namespace testing_support
