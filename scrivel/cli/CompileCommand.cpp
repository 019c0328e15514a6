// scrivel-cli compile SCRIPT STRING: the marker search for ".STRING STRING"
// over the script file's whole text, then the compilation of its section;
// prints the compiled bytes.

#include <array>
#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "editor/HeadlessViews.h"
#include "editor/ScriptFit.h"
#include "script/MarkerSearch.h"
#include "script/PreviewCompiler.h"

namespace scrivel::cli {

namespace {

// STRING is kept as text so decimalIndex can check it; indexValue turns it into a number only when
// the command runs.
struct CompileRequest {
    std::string script;
    std::string string;
};

Severity runCompile(const CompileRequest& request)
{
    // The headless editor holds the script file's whole text, so the marker search and the section
    // reading below work on one loaded copy.
    editor::HeadlessTextEditor editor;
    if (!editor.loadFromFile(request.script)) {
        std::cerr << "Error: Could not open script file!\n" << request.script << '\n';
        return Severity::Error;
    }
    const std::string marker = script::markerText(indexValue(request.string));
    // A negative line means the marker was not found anywhere in the file.
    const int line = script::markerSearch(editor, marker);
    if (line < 0) {
        std::cerr << "Error: No section " << marker << " in " << request.script << '\n';
        return Severity::Error;
    }
    // Even with the marker found, the section can still be absent; that case gets the same message
    // as a missing marker.
    const auto text = editor::sectionText(editor, indexValue(request.string), line);
    if (!text) {
        std::cerr << "Error: No section " << marker << " in " << request.script << '\n';
        return Severity::Error;
    }
    // The buffer is zeroed and has a fixed PreviewSize; only the first count bytes reported by the
    // compiler are printed.
    std::array<uint8_t, script::PreviewSize> bytes{};
    const size_t count = script::compileSectionText(*text, bytes);
    std::cout << hexByteList(bytes.data(), count) << '\n';
    return Severity::Info;
}

}  // namespace

void addCompileCommand(CLI::App& app, CommandAction& chosen)
{
    auto request = std::make_shared<CompileRequest>();
    CLI::App* command =
        app.add_subcommand("compile", "compile the section .STRING STRING of the script file SCRIPT; print its bytes");
    command->add_option("SCRIPT", request->script, "the script file")
        ->type_name("FILE")
        ->required()
        ->transform(absolutePath());
    command->add_option("STRING", request->string, "the string number of the section")
        ->type_name("NUMBER")
        ->required()
        ->check(decimalIndex());
    command->group("Commands");
    // The callback only records the action; it runs after the whole command line has been parsed.
    command->callback([&chosen, request] { chosen = [request] { return runCompile(*request); }; });
}

}  // namespace scrivel::cli
