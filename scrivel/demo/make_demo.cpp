// Writes the demo ROM and its text block data file into a folder:
//   make_demo OUTDIR   ->   OUTDIR/demo.sfc, OUTDIR/demo-blocks.txt

#include "DemoRom.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "files/WholeFile.h"

namespace {

// Replaces the file whole (an earlier build's output included, which a plain
// rename does not replace on every system).
bool writeFile(const std::string& path, const void* data, size_t size)
{
    return !common::replaceFileAtomically(path, std::string_view(static_cast<const char*>(data), size));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo OUTDIR\n");
        return 2;
    }
    try {
        const std::string dir = argv[1];
        const auto blocks = scrivel::demo::demoBlocks();
        const auto rom = scrivel::demo::buildDemoRom(blocks);
        const std::string data = scrivel::demo::demoBlocksFile(blocks);
        if (!writeFile(dir + "/demo.sfc", rom.data(), rom.size()) ||
            !writeFile(dir + "/demo-blocks.txt", data.data(), data.size())) {
            std::fprintf(stderr, "make_demo: cannot write into %s\n", dir.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
