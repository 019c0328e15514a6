/*
 * Helpers shared by the scrivel-cli subcommands: CLI11 validators that accept a decimal index or
 * turn a path absolute, a shortcut for a required file argument, a usage formatter, and a hex dump
 * of bytes. The formatter's three methods build on usageLine, which puts the command name, its
 * positional names, "[OPTIONS]" and "COMMAND" on one line. make_usage prefixes it with "Usage:",
 * make_subcommand adds the description beneath, and make_expanded adds the options and recurses
 * into nested commands.
 */
#include "CommandLine.h"

#include <sstream>

#include "platform/Platform.h"

namespace scrivel::cli {

namespace {

// Options the user sets, leaving out --help and --version.
bool hasOwnOptions(const CLI::App* app)
{
    // Positional arguments are left out because usageLine prints them by name, and the help,
    // help-all and version options are left out so a command that has only those gets no
    // "[OPTIONS]".
    const auto options = app->get_options([app](const CLI::Option* opt) {
        return opt->nonpositional() && opt != app->get_help_ptr() && opt != app->get_help_all_ptr() &&
               opt != app->get_version_ptr();
    });
    return !options.empty();
}

std::string usageLine(const CLI::App* app, const std::string& name)
{
    std::string line = name;
    // Positionals appear in declaration order, e.g. a command with ROM and DATA gives "check ROM
    // DATA".
    for (const CLI::Option* opt : app->get_options([](const CLI::Option* o) { return o->get_positional(); }))
        line += " " + opt->get_name();
    if (hasOwnOptions(app)) line += " [OPTIONS]";
    // "COMMAND" is added whenever the app has at least one subcommand, as with "po" and its export
    // and import.
    if (!app->get_subcommands([](const CLI::App*) { return true; }).empty()) line += " COMMAND";
    return line;
}

}  // namespace

const CLI::Validator& decimalIndex()
{
    // Built once and shared by every option that checks with it; per CLI11, an empty returned
    // string means the text was accepted.
    static const CLI::Validator check(
        [](const std::string& text) {
            // The 9-digit cap keeps the value at most 999,999,999, below the int limit of
            // 2,147,483,647, so indexValue cannot overflow; "", "-1", "+3" and "1e3" are all
            // refused.
            const bool digits = !text.empty() && text.size() <= 9 &&
                                text.find_first_not_of("0123456789") == std::string::npos;
            return digits ? std::string() : "must be a number from 0, got " + text;
        },
        "");
    return check;
}

// Expects text that passed decimalIndex; leading zeros are allowed, so "007" gives 7.
int indexValue(const std::string& text) { return std::stoi(text, nullptr, 10); }

const CLI::Validator& absolutePath()
{
    static const CLI::Validator make(
        [](std::string& path) {
            // As a transform it rewrites the option's stored string itself, so later code sees
            // only the absolute path.
            path = platform::absolutePath(path);
            return std::string();
        },
        "");
    return make;
}

CLI::Option* addFileArgument(CLI::App* command, const std::string& name, std::string& path,
                             const std::string& description)
{
    return command->add_option(name, path, description)->type_name("FILE")->required()->transform(absolutePath());
}

std::string UsageFormatter::make_usage(const CLI::App* app, std::string name) const
{
    return "Usage: " + usageLine(app, name) + "\n";
}

std::string UsageFormatter::make_subcommand(const CLI::App* sub) const
{
    // A subcommand's line is headed by its parent's name as well, e.g. "scrivel-cli check".
    const std::string name = sub->get_parent()
                                               ? sub->get_parent()->get_name() + " " + sub->get_name()
                                               : sub->get_name();
    std::ostringstream out;
    out << "  " << usageLine(sub, name) << "\n";
    std::istringstream description(sub->get_description());
    // Each line of a multi-line description is indented six spaces under the usage line.
    for (std::string line; std::getline(description, line);) out << "      " << line << "\n";
    return out.str();
}

std::string UsageFormatter::make_expanded(const CLI::App* sub) const
{
    std::ostringstream out;
    out << make_subcommand(sub);
    std::istringstream details(make_positionals(sub) + make_groups(sub, CLI::AppFormatMode::Sub));
    for (std::string line; std::getline(details, line);) {
        // Blank lines from CLI11's positional and group sections are dropped so the expanded
        // listing stays compact.
        if (line.empty()) continue;
        out << "    " << line << "\n";
    }
    // A command of commands ("po export", "po import") lists each of them in full.
    for (const CLI::App* nested : sub->get_subcommands({})) out << "\n" << make_expanded(nested);
    return out.str();
}

std::string hexByteList(const unsigned char* bytes, size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ' ';
        // The high nibble comes first, then the low one; {0x01, 0xAF} gives "01 AF", and a count
        // of zero gives "".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace scrivel::cli
