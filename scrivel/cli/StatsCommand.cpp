// scrivel-cli stats ROM DATA [--scripts DIR | --po FILE] [--json]: how far
// the translation is, per block and in total: strings translated of all,
// words of the translation, fit problems.

#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "TwinSession.h"
#include "editor/TranslationStats.h"
#include "script/PoReader.h"

namespace scrivel::cli {

namespace {

using namespace scrivel::editor;

// scripts and po exclude each other; the callback rejects both being given.
struct StatsRequest {
    std::string rom;
    std::string dataFile;
    std::string scripts;
    std::string po;
    bool json = false;
};

// There is no --table option here: the data file's own table is used.
Severity runStats(const StatsRequest& request)
{
    TwinSession session;
    if (!session.commands.initialise()) return session.commands.worstSeverity();
    if (const Severity opened = session.open(request.rom, request.dataFile); isFailure(opened)) return opened;

    TranslationStats stats;
    Severity worst = Severity::Info;
    // With a PO file, any read error refuses the command and no figures are printed.
    if (!request.po.empty()) {
        const script::PoRead po = script::readPoFile(request.po);
        if (!po.ok()) {
            std::string text = "Error: Could not read the PO file:";
            for (const std::string& line : po.errors) text += "\n" + line;
            return session.refuse(text);
        }
        // Each entry that matches no string of the blocks is reported and makes the result Error,
        // but the figures are still counted from the matched ones.
        const PoTargets targets = matchPoEntries(session.state, po.entries);
        for (const std::string& line : targets.unmatched) worst = session.refuse("Error: Skipped " + line);
        stats = poStats(session.state, targets);
    } else {
        stats = scriptStats(session.state, scriptsFolderFor(request.rom, request.scripts));
        // Unreadable script files are named one by one, yet the figures of the rest still print.
        for (const std::string& path : stats.unreadable) worst = session.refuse("Error: Could not open script file!\n" + path);
    }
    if (request.json) {
        std::cout << statsJson(stats);
    } else {
        char address[16];
        for (const BlockStats& block : stats.blocks) {
            // Eight digits with zeros in front: 0x1A8000 prints as "001A8000".
            std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(block.address));
            std::cout << statsLine(address, block) << '\n';
        }
        std::cout << statsLine("Total", stats.total) << '\n';
    }
    std::cout.flush();
    // The figures were printed, but a skipped entry or unreadable file still gives exit status 1.
    return std::max(worst, session.commands.worstSeverity());
}

}  // namespace

void addStatsCommand(CLI::App& app, CommandAction& chosen)
{
    auto request = std::make_shared<StatsRequest>();
    CLI::App* command = app.add_subcommand(
        "stats",
        "Open ROM, load the text block data file DATA and print per block and in\n"
        "total how many strings are translated of all, the words of the\n"
        "translation and its fit problems, from the script files or a PO file.");
    addFileArgument(command, "ROM", request->rom, "the ROM image");
    addFileArgument(command, "DATA", request->dataFile, "the text block data file");
    command->add_option("--scripts", request->scripts, "the script files' folder (default: Dumps beside ROM)")
        ->option_text("DIR")
        ->transform(absolutePath());
    command->add_option("--po", request->po, "count the translations of a PO file instead")
        ->option_text("FILE")
        ->transform(absolutePath());
    command->add_flag("--json", request->json, "print the figures as JSON");
    command->group("Commands");
    // CLI::ValidationError is a CLI11 parse error, so main prints the usage and exits with 2
    // before any file is opened.
    command->callback([&chosen, request] {
        if (!request->po.empty() && !request->scripts.empty())
            throw CLI::ValidationError("--po", "--po counts the PO file, not script files: no --scripts");
        chosen = [request] { return runStats(*request); };
    });
}

}  // namespace scrivel::cli
