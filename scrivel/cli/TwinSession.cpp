/*
 * Runs the editor's own commands without windows: the scripted platform answers file dialogs from
 * a queue and sends message boxes to standard error. The commands' observer records each message's
 * severity just before it is shown, so the sink can leave out Info messages under --quiet.
 */
#include "TwinSession.h"

#include <iostream>

#include "platform/FileSystem.h"

namespace scrivel::cli {

using editor::Severity;

// Set by main's -q flag while parsing, before any session is made.
bool TwinSession::quiet = false;

std::string scriptsFolderFor(const std::string& rom, const std::string& given)
{
    return given.empty() ? platform::pathBeside(rom, "Dumps") : given;
}

TwinSession::TwinSession()
{
    // The session tells a message's severity just before it shows it.
    commands.setMessageObserver([this](Severity severity, const std::string&) { telling_ = severity; });
    platform.setMessageSink([this](const std::string& text) {
        if (!quiet || telling_ != Severity::Info) std::cerr << text << '\n';
        telling_ = Severity::Info;
    });
    // With script files off, openRom makes no Dumps folder and selectBlock loads no script file
    // over the editor's text.
    commands.scriptFilesEnabled = false;
}

Severity TwinSession::refuse(const std::string& text)
{
    telling_ = Severity::Error;
    platform.showMessage(text);
    return Severity::Error;
}

Severity TwinSession::open(const std::string& rom, const std::string& dataFile)
{
    // Order matters: Open ROM's dialog takes the first queued path and Load Text Block Data File
    // takes the second.
    platform.queueChoice(rom);
    platform.queueChoice(dataFile);
    commands.openRom();
    if (editor::isFailure(commands.worstSeverity())) return commands.worstSeverity();
    if (!state.romLoaded) return refuse("Error: The ROM was not loaded.");
    // A choice still in the queue means the data file dialog was never reached.
    if (platform.pendingChoices() != 0) return refuse("Error: The text block data file was not read.");
    return Severity::Info;
}

}  // namespace scrivel::cli
