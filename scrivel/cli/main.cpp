// scrivel-cli: the script editor's commands without windows.

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "TwinSession.h"
#include "platform/ProgramArguments.h"
#include "version/Version.h"

using namespace scrivel::cli;

int main(int argc, char** argv)
{
    CLI::App app("The script editor's commands without windows.", "scrivel-cli");
    app.formatter(std::make_shared<UsageFormatter>());
    app.set_version_flag("--version", std::string("scrivel-cli ") + common::ProjectVersion);
    // A bare "scrivel-cli" is a usage error that exits with 2.
    app.require_subcommand(1);
    // "/tmp/x" is a path, also on Windows.
    app.allow_windows_style_options(false);
    app.footer("Exit status: 0 on success, 1 when the command ended on an error (which it names on\n"
               "standard error; insert and dump then wrote nothing, check found a problem), 2 for a\n"
               "usage error. \"scrivel-cli COMMAND --help\" describes one command.");

    // Given before or after the command's name.
    app.add_flag("-q,--quiet", TwinSession::quiet,
                 "print no messages that report success (\"ROM loaded successfully!\"); warnings and\n"
                 "errors still print");
    app.fallthrough();

    // Filled during parse by the callback of the subcommand named; the command runs only after
    // parsing is done.
    CommandAction chosen;
    addRenderCommand(app, chosen);
    addCompileCommand(app, chosen);
    addFontsCommand(app, chosen);
    addInsertCommand(app, chosen);
    addDumpCommand(app, chosen);
    addCheckCommand(app, chosen);
    addPoCommand(app, chosen);
    addStatsCommand(app, chosen);

    try {
        platform::ProgramArguments arguments(argc, argv);
        // Help and version requests come from the parse as CLI11 exceptions, caught below before
        // any command runs.
        app.parse(arguments.count(), arguments.values());
    } catch (const CLI::CallForHelp&) {
        // The chosen subcommand's help, if one was named; otherwise every
        // command with its options, which the manual page is made from.
        const bool commandNamed = !app.get_subcommands().empty();
        std::cout << app.help("", commandNamed ? CLI::AppFormatMode::Normal : CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        // The error comes first and is followed by the full usage; status 2 keeps usage errors
        // apart from the commands' own failures.
        std::cerr << "scrivel-cli: " << error.what() << '\n' << app.help();
        return 2;
    }

    try {
        // Exceptions from running a command, unlike parse errors, give status 1 with their text on
        // standard error.
        return isFailure(chosen()) ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << "Error: " << error.what() << '\n';
        return 1;
    }
}
