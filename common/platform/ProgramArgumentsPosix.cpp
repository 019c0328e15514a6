// On POSIX systems the arguments arrive as the bytes the user typed (UTF-8)
// and the standard streams have no text mode.
#include "ProgramArguments.h"

namespace platform {

ProgramArguments::ProgramArguments(int argc, char** argv) : strings_(argv, argv + argc)
{
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

}  // namespace platform
