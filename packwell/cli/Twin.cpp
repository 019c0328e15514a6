/*
 * Runs a merger command without its window: choose() queues absolute paths as the scripted
 * platform's dialog answers, the command runs on the MergerSession, messages are printed to
 * standard error, and finish() turns the session's outcome into the exit status.
 */
#include "Twin.h"

#include <cstdio>

#include "platform/FileSystem.h"

namespace packwell::cli {
namespace {

void printMessage(const std::string& text)
{
    // Report lines printed so far come first, as they did in the window.
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

bool Twin::quiet = false;

// platform_, report_ and progress_ are declared before session_ in the header, so they are built
// before the session that uses them.
Twin::Twin() : session_(platform_, report_, progress_)
{
    platform_.setMessageSink(printMessage);
    session_.quietInfo = quiet;
}

bool Twin::choose(const std::string& path, bool folderMustExist)
{
    const std::string absolute = platform::absolutePath(path);
    // Only the folder is checked; a missing file in an existing folder is still queued.
    if (folderMustExist && !platform::isFolder(platform::folderOf(absolute))) {
        fail("Error: Could not open the folder of \"" + absolute + "\".");
        return false;
    }
    platform_.queueChoice(absolute);
    return true;
}

bool Twin::enterFolder(const std::string& folder)
{
    if (platform_.setWorkingFolder(folder)) return true;
    fail("Error: Could not enter the folder \"" + folder + "\".");
    return false;
}

void Twin::fail(const std::string& message)
{
    session_.tell(pack::Severity::Error, message);
}

int Twin::finish()
{
    for (const std::string& reason : session_.quietFailures()) printMessage(reason);
    std::fflush(stdout);
    // The quiet failures are printed before the status is read, so every failure has a reason on
    // standard error even in quiet mode.
    return session_.outcome() == pack::Severity::Error ? 1 : 0;
}

int runGroupCommand(const std::string& path, void (*command)(pack::MergerSession&))
{
    Twin twin;
    if (twin.choose(path, true)) command(twin.session());
    return twin.finish();
}

}  // namespace packwell::cli
