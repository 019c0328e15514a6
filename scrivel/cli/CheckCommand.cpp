// scrivel-cli check ROM DATA [--scripts DIR | --po FILE] [--vwf] [--rewrap]
// [--codes] [--glossary] [--spell [--language LANG]]: Open ROM and
// Load Text Block Data File with the given files, then the fit check over
// the script files of every block: one line per problem on standard output,
// exit status 1 when there is any. --rewrap first rewraps the lines that do
// not fit, in place.

#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "TwinSession.h"
#include "editor/PoTransfer.h"
#include "editor/ScriptFit.h"
#include "editor/SessionChecks.h"
#include "editor/TranslationStats.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "script/PoReader.h"

namespace scrivel::cli {

namespace {

using namespace scrivel::editor;

struct CheckRequest {
    std::string rom;
    std::string dataFile;
    std::string scripts;  // the script files' folder; default: Dumps beside ROM
    bool variableWidth = false;
    bool rewrap = false;
    std::string po;  // measure this PO file's translations instead
    CheckChoice choice;  // the translation checks asked for
};

std::string fileName(const std::string& path) { return platform::fileNameOf(path); }

// The problems on standard output, then their count as the error.
Severity report(TwinSession& session, const ScriptCheck& check, Severity worst)
{
    for (const script::FitProblem& problem : check.problems) std::cout << script::problemText(problem) << '\n';
    std::cout.flush();
    if (!check.problems.empty()) {
        const size_t n = check.problems.size();
        session.platform.showMessage("Error: The fit check found " + std::to_string(n) +
                                     (n == 1 ? " problem." : " problems."));
        worst = std::max(worst, Severity::Error);
    }
    return std::max(worst, session.commands.worstSeverity());
}

// The check of a PO file's translations: entries that name no string are
// errors, fuzzy and empty ones are not measured.
Severity checkPo(TwinSession& session, const std::string& path, const script::TranslationChecks* checks,
                 Severity worst)
{
    const script::PoRead po = script::readPoFile(path);
    if (!po.ok()) {
        std::string text = "Error: Could not read the PO file:";
        for (const std::string& line : po.errors) text += "\n" + line;
        return session.refuse(text);
    }
    const PoTargets targets = matchPoEntries(session.state, po.entries);
    for (const std::string& line : targets.unmatched) worst = std::max(worst, session.refuse("Error: Skipped " + line));
    return report(session, checkPoTranslations(session.state, targets, checks), worst);
}

Severity runCheck(const CheckRequest& request)
{
    TwinSession session;
    EditorState& state = session.state;
    EditorCommands& commands = session.commands;
    Severity worst = Severity::Info;
    auto tell = [&](Severity severity, const std::string& text) {
        session.platform.showMessage(text);
        if (severity > worst) worst = severity;
    };

    if (!commands.initialise()) return commands.worstSeverity();
    // As if Use VWF Routine had been checked before Open ROM.
    state.checks.variableWidth = request.variableWidth;
    if (const Severity opened = session.open(request.rom, request.dataFile); isFailure(opened)) return opened;

    const SessionChecks checks(state, request.choice);
    for (const Notice& notice : checks.notices()) tell(notice.severity, notice.text);
    if (isFailure(worst)) return worst;
    if (!request.po.empty()) return checkPo(session, request.po, checks.checks(), worst);
    const std::string folder = scriptsFolderFor(request.rom, request.scripts);
    if (!platform::isFolder(folder)) {
        tell(Severity::Error, "Error: Could not open the script folder!\n" + folder);
        return worst;
    }

    if (request.rewrap) {
        for (const FileRewrap& file : rewrapWholeScript(state, folder)) {
            if (!file.error.empty())
                tell(Severity::Error, "Error: " + file.error + "\n" + file.path);
            else
                tell(Severity::Info, fileName(file.path) + ": " + std::to_string(file.linesRewrapped) +
                                         (file.linesRewrapped == 1 ? " line rewrapped" : " lines rewrapped"));
        }
    }

    const ScriptCheck check = checkWholeScript(state, folder, nullptr, {}, checks.checks());
    for (const std::string& path : check.unreadable) tell(Severity::Error, "Error: Could not open script file!\n" + path);
    return report(session, check, worst);
}

}  // namespace

void addCheckCommand(CLI::App& app, CommandAction& chosen)
{
    auto request = std::make_shared<CheckRequest>();
    CLI::App* command = app.add_subcommand(
        "check",
        "Open ROM and load the text block data file DATA, then check that every\n"
        "line of the translated sections fits the window, has a glyph for each\n"
        "character and does not end in a code that takes the byte after it;\n"
        "print one line per problem: BLOCK STRING LINE: description.");
    addFileArgument(command, "ROM", request->rom, "the ROM image");
    addFileArgument(command, "DATA", request->dataFile, "the text block data file");
    command->add_option("--scripts", request->scripts, "the script files' folder (default: Dumps beside ROM)")
        ->option_text("DIR")
        ->transform(absolutePath());
    command->add_flag("--vwf", request->variableWidth, "measure as with Use VWF Routine checked");
    command->add_flag("--rewrap", request->rewrap, "first rewrap the lines that do not fit, in place");
    command->add_option("--po", request->po, "measure the translations of a PO file instead of the script files")
        ->option_text("FILE")
        ->transform(absolutePath());
    command->add_flag("--codes", request->choice.codes,
                      "also report a translation whose [NAME], [CHOICE]/[BR] count or [COLOR$..] sequence differs "
                      "from the original's");
    command->add_flag("--glossary", request->choice.glossary,
                      "also report a glossary term of the original (.GLOSSARY) whose translation is missing");
    command->add_flag("--spell", request->choice.spelling,
                      "also report misspelled words, with the dictionary of the data file's .LANGUAGE line");
    command->add_option("--language", request->choice.language, "the spelling dictionary in place of .LANGUAGE")
        ->option_text("LANG");
    command->group("Commands");
    command->callback([&chosen, request] {
        if (!request->po.empty() && (request->rewrap || !request->scripts.empty()))
            throw CLI::ValidationError("--po", "--po measures the PO file, not script files: no --scripts or --rewrap");
        chosen = [request] { return runCheck(*request); };
    });
}

}  // namespace scrivel::cli
