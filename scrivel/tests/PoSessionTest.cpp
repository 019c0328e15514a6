// PO import in a session: a script file the editor holds with unsaved text
// is never overwritten, and export reads the editor's text for its file.

#include "EditorFixture.h"
#include "editor/PoTransfer.h"

using namespace scrivel;
using namespace scrivel::editor;
using scrivel::testing_rom::EditorFixture;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

TEST_F(EditorFixture, PoImportRefusesAFileOpenWithUnsavedTextAndExportReadsTheEditor)
{
    std::filesystem::create_directory(dir / "Dumps");
    const std::string file = ".STRING 0\r\nsaved\r\n.ENDS\r\n.STRING 1\r\n.ENDS\r\n";
    writeFile(dumps("001A8000.txt"), file);
    openRom();
    const script::OpenScript open{dumps("001A8000.txt"), {".STRING 0", "typed", ".ENDS", ".STRING 1", ".ENDS"}};

    PoExportRequest exportRequest{(dir / "Dumps").string(), "de", &open};
    const std::string po = exportPo(state, exportRequest).bytes;
    EXPECT_NE(po.find("msgctxt \"001A8000 0\"\nmsgid \""), std::string::npos);
    EXPECT_NE(po.find("msgstr \"typed\""), std::string::npos) << po;
    if (!script::poFilesReadable()) GTEST_SKIP() << "this build reads no PO files (the Windows build has no libgettextpo)";
    writeFile(dir / "in.po", po.substr(0, po.find("msgctxt \"001A8000 1\"")) +
                                 "msgctxt \"001A8000 1\"\nmsgid \"x\"\nmsgstr \"new\"\n");

    PoImportRequest request{(dir / "Dumps").string(), (dir / "in.po").string(), &open, true};
    PoImport refused = importPo(state, request);
    ASSERT_EQ(refused.refusals.size(), 1u);
    EXPECT_EQ(refused.refusals[0],
              "Error: 001A8000.txt is open in the Text Editor with unsaved changes; save it first.");
    EXPECT_TRUE(refused.written.empty());
    EXPECT_EQ(readFile(dumps("001A8000.txt")), file);

    // Saved, the same import goes in (the file's string 0 differs from the
    // PO's, so it changes too).
    request.openModified = false;
    const PoImport done = importPo(state, request);
    EXPECT_TRUE(done.refusals.empty());
    EXPECT_EQ(done.written, std::vector<std::string>{dumps("001A8000.txt")});
    EXPECT_EQ(readFile(dumps("001A8000.txt")), ".STRING 0\r\ntyped\r\n.ENDS\r\n.STRING 1\r\nnew\r\n.ENDS\r\n");
}

}  // namespace
