#pragma once
// What a command-line program's main needs of the system: its arguments as
// UTF-8 (Windows hands main them in the ANSI code page, where a kana file
// name turns into "??"), and standard output and error in binary mode, so
// that "\n" stays one byte there as it is in the files.

#include <string>
#include <vector>

namespace platform {

class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(strings_.size()); }
    // argv-style: count() entries, then a null pointer.
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

}  // namespace platform
