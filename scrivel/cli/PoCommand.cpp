// scrivel-cli po export ROM DATA OUT.po and po import ROM DATA IN.po: the
// translation as a PO file for translation platforms, and back into the
// script files. Export writes one entry per string of every block; import
// puts each entry's translation into its section, reports per block how
// many sections changed and then the fit check's problems of what came in.

#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "TwinSession.h"
#include "editor/PoTransfer.h"
#include "files/WholeFile.h"
#include "script/FitCheck.h"

namespace scrivel::cli {

namespace {

using namespace scrivel::editor;

// The parsed arguments of one po subcommand; export and import each fill their own. Only export
// has --table and --language, so for import those two stay empty. An empty scripts means Dumps
// beside the ROM.
struct PoRequest {
    std::string rom;
    std::string dataFile;
    std::string po;
    std::string scripts;
    std::string table;
    std::string language;
};

// The table file is set before opening because loading the data file reads it then. If initialise
// fails (the screen picture could not be allocated), the gravest severity told so far is returned.
Severity openSession(TwinSession& session, const PoRequest& request)
{
    session.commands.tableFile = request.table;
    if (!session.commands.initialise()) return session.commands.worstSeverity();
    return session.open(request.rom, request.dataFile);
}

Severity runExport(const PoRequest& request)
{
    TwinSession session;
    if (const Severity opened = openSession(session, request); isFailure(opened)) return opened;
    PoExportRequest exportRequest;
    exportRequest.scriptsFolder = scriptsFolderFor(request.rom, request.scripts);
    exportRequest.language = request.language;
    // The whole PO text is built in memory. Any script file that could not be opened is listed in
    // unreadable; only the first is named, and no PO file is written.
    const PoExport result = exportPo(session.state, exportRequest);
    if (!result.unreadable.empty())
        return session.refuse("Error: Could not open script file!\n" + result.unreadable.front());
    // The returned error code is empty on success; its message names the failure.
    if (const std::error_code error = common::replaceFileAtomically(request.po, result.bytes))
        return session.refuse("Error: Could not write the PO file: " + error.message() + "\n" + request.po);
    // Success can still carry a warning from loading the data file, such as only the first 256
    // blocks being kept.
    return session.commands.worstSeverity();
}

Severity runImport(const PoRequest& request)
{
    TwinSession session;
    if (const Severity opened = openSession(session, request); isFailure(opened)) return opened;
    PoImportRequest importRequest;
    importRequest.scriptsFolder = scriptsFolderFor(request.rom, request.scripts);
    importRequest.poPath = request.po;
    const PoImport result = importPo(session.state, importRequest);
    // Refusals mean nothing was put into any section; all of them go into one error message.
    if (!result.refusals.empty()) {
        std::string text = "Error: Nothing was imported from " + request.po + ":";
        for (const std::string& line : result.refusals) text += "\n" + line;
        return session.refuse(text);
    }
    // Rises only for skipped entries and write errors, each of which makes it Error.
    Severity worst = Severity::Info;
    for (const BlockImport& block : result.blocks)
        std::cout << entryContext(block.address, 0).substr(0, 8) << ": " << block.changed
                  << (block.changed == 1 ? " section changed" : " sections changed") << '\n';
    for (const script::FitProblem& problem : result.check.problems) std::cout << script::problemText(problem) << '\n';
    // Flushed before the errors go to standard error, so that the counts come first when both
    // streams share a terminal.
    std::cout.flush();
    for (const std::string& line : result.skipped) worst = std::max(worst, session.refuse("Error: Skipped " + line));
    for (const std::string& line : result.writeErrors) worst = std::max(worst, session.refuse("Error: " + line));
    // This warning goes straight to the platform and not through the commands, so it does not
    // change the exit status.
    if (!result.check.problems.empty()) {
        const size_t n = result.check.problems.size();
        session.platform.showMessage("Warning: The fit check found " + std::to_string(n) +
                                     (n == 1 ? " problem" : " problems") + " in the imported sections.");
    }
    // Exit status 1 follows when either side ended on an error.
    return std::max(worst, session.commands.worstSeverity());
}

// The positionals ROM, DATA and the PO file come in that order, followed by --scripts, whose value
// is made absolute.
void addCommonArguments(CLI::App* command, PoRequest& request, const char* poName, const char* poDescription)
{
    addFileArgument(command, "ROM", request.rom, "the ROM image");
    addFileArgument(command, "DATA", request.dataFile, "the text block data file");
    addFileArgument(command, poName, request.po, poDescription);
    command->add_option("--scripts", request.scripts, "the script files' folder (default: Dumps beside ROM)")
        ->option_text("DIR")
        ->transform(absolutePath());
}

}  // namespace

// Exactly one of export or import must follow "po".
void addPoCommand(CLI::App& app, CommandAction& chosen)
{
    CLI::App* po = app.add_subcommand("po", "Exchange the translation with translation platforms as a PO file.");
    po->require_subcommand(1);
    po->group("Commands");

    // Shared so that the request outlives this function: the callbacks copy the pointer. chosen is
    // captured by reference, so it must outlive the parse, as main's local does.
    auto exportRequest = std::make_shared<PoRequest>();
    CLI::App* exportCommand = po->add_subcommand(
        "export",
        "Open ROM, load the text block data file DATA and write OUT.po: one entry\n"
        "per string of every block (msgctxt \"001A8000 3\"), its original as msgid\n"
        "and its section's text as msgstr, with the window's limit and any fit\n"
        "problem as notes for the translator.");
    addCommonArguments(exportCommand, *exportRequest, "OUT.po", "the PO file to write");
    exportCommand->add_option("--table", exportRequest->table, "the table file, in place of the data file's .TABLE line")
        ->option_text("FILE")
        ->transform(absolutePath());
    exportCommand->add_option("--language", exportRequest->language,
                              "the header's Language (default: the data file's .LANGUAGE line)")
        ->option_text("LANG");
    // Runs during parsing, only when export was named. It stores the action instead of running it,
    // so main runs it only after the whole command line parsed.
    exportCommand->callback([&chosen, exportRequest] { chosen = [exportRequest] { return runExport(*exportRequest); }; });

    auto importRequest = std::make_shared<PoRequest>();
    CLI::App* importCommand = po->add_subcommand(
        "import",
        "Open ROM, load the text block data file DATA and put the translation of\n"
        "each entry of IN.po into its string's section (fuzzy and empty ones are\n"
        "left out); print per block how many sections changed, then the fit\n"
        "check's problems of what came in. Nothing is written when IN.po does not\n"
        "parse; exit status 1 when an entry was skipped.");
    addCommonArguments(importCommand, *importRequest, "IN.po", "the PO file to read");
    importCommand->callback([&chosen, importRequest] { chosen = [importRequest] { return runImport(*importRequest); }; });
}

}  // namespace scrivel::cli
