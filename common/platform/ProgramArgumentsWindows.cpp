// On Windows the arguments are taken again from the UTF-16 command line, and
// the standard streams are switched from text mode to binary mode.
#include "ProgramArguments.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "FileSystem.h"

namespace platform {

ProgramArguments::ProgramArguments(int argc, char** argv)
{
    int wideCount = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    if (wide && wideCount == argc) {
        for (int i = 0; i < wideCount; ++i) strings_.push_back(utf8Path(std::filesystem::path(wide[i])));
    } else {
        strings_.assign(argv, argv + argc);
    }
    if (wide) LocalFree(wide);
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace platform
