// File > Build Translated ROM...: the question about unsaved script text,
// the save dialog, the three outputs and the report window.

#include "BuildTest.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <filesystem>

#include "GuiFixture.h"
#include "rom/BpsPatch.h"
#include "rom/IpsPatch.h"

namespace scrivel::app::testing {

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// Turns file contents into byte vectors so that ROMs and patch results can be compared directly.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Block 0's script: string 1 translated; the editor then gets string 2 typed
// in at the end, unsaved.
void prepareScript(GuiFixture& f, const std::string& text)
{
    // Creates the Dumps directory, writes block 1A8000's script at f.scriptPath, then opens the
    // fixture ROM.
    std::filesystem::create_directory(f.dir / "Dumps");
    writeFile(f.scriptPath(0x1A8000), text);
    f.openRom();
}

}  // namespace

// Two runs. Yes saves the typed-in string 2 before building, so 2 of 3 strings and 6 bytes are
// reported; No builds from the file on disk, giving 1 string and 3 bytes.
void BuildTest::buildAsksAboutUnsavedTextThenWritesAndReports_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("blockLine");
    QTest::newRow("save") << int(platform::Answer::Yes) << "Block 1A8000: 2 of 3 strings translated, 6 bytes";
    QTest::newRow("do not save") << int(platform::Answer::No) << "Block 1A8000: 1 of 3 strings translated, 3 bytes";
}

void BuildTest::buildAsksAboutUnsavedTextThenWritesAndReports()
{
    QFETCH(int, answer);
    QFETCH(QString, blockLine);
    GuiFixture f;
    prepareScript(f, ".STRING 1\r\nHi\r\n.ENDS\r\n");
    QTextCursor cursor = f.memo().textCursor();
    cursor.movePosition(QTextCursor::End);
    // This edit marks the document modified, which is what makes the build ask its question.
    cursor.insertText(QStringLiteral("\n.STRING 2\nYo\n.ENDS\n"));
    QVERIFY(f.memo().modified());

    f.platform.clearRecords();
    // Queued answers are used in order: first the save question, then the path for the save
    // dialog.
    f.platform.queueAnswer(static_cast<platform::Answer>(answer));
    f.platform.queueChoice(f.path("out.sfc"));
    GuiFixture::activate(f.form.get());
    // Ctrl+B reaches the build action through the form's shortcut, which is why the form is
    // activated first.
    QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
    f.settle();

    QCOMPARE(f.platform.questions().size(), size_t{1});
    QCOMPARE(f.platform.questions()[0].text, std::string("Current data not saved. Do you wish to save it?"));
    QCOMPARE(f.platform.questions()[0].caption, std::string("File Modified..."));
    QVERIFY(f.platform.questions()[0].withCancel);
    // After Yes the text was saved, so the modified flag is cleared; after No it stays set.
    QCOMPARE(f.memo().modified(), answer != int(platform::Answer::Yes));
    QCOMPARE(f.platform.dialogs().size(), size_t{1});
    QCOMPARE(f.platform.dialogs()[0].kind, platform::ScriptedPlatform::DialogKind::Save);
    QCOMPARE(f.platform.dialogs()[0].request.title, std::string("Build Translated ROM"));
    // The offered name is the input's stem with "-translated" added: rom.sfc becomes
    // rom-translated.sfc.
    QCOMPARE(f.platform.dialogs()[0].request.fileName, std::string("rom-translated.sfc"));

    // Nothing went wrong, so no message box; the report is in its window.
    for (const std::string& m : f.platform.messages()) QVERIFY2(m == "Text file was saved!", m.c_str());
    ReportWindow* report = f.form->reportWindow;
    QVERIFY(report && report->isVisible());
    QVERIFY(report->textView->isReadOnly());
    const QString text = report->text();
    QVERIFY2(text.startsWith(blockLine + "\n"), qPrintable(text));
    QVERIFY2(text.contains("Block 1A8100: 0 of 20 strings translated (no script file)\n"), qPrintable(text));
    QVERIFY2(text.contains("Bank 1A: "), qPrintable(text));
    // The report ends with the BPS line, and its size is checked against the file actually
    // written.
    QVERIFY2(text.endsWith("Wrote " + QString::fromStdString(f.path("out.bps")) + " (" +
                           QString::number(std::filesystem::file_size(f.dir / "out.bps")) + " bytes)\n"),
             qPrintable(text));

    // The input is untouched; both patches turn it into the output.
    const std::vector<uint8_t> input = bytesOf(readFile(f.dir / "rom.sfc"));
    QCOMPARE(input, bytesOf(fixtureRom()));
    const std::vector<uint8_t> output = bytesOf(readFile(f.dir / "out.sfc"));
    QVERIFY(output != input);
    // The IPS and BPS patches are written next to the output with the same stem, out.ips and
    // out.bps.
    QCOMPARE(rom::applyIpsPatch(input, bytesOf(readFile(f.dir / "out.ips"))).bytes, output);
    QCOMPARE(rom::applyBpsPatch(input, bytesOf(readFile(f.dir / "out.bps"))).bytes, output);
}

void BuildTest::aFailureShowsItsMessageAndWritesNothing()
{
    GuiFixture f;
    // A section with no .ENDS makes the build fail before any question is asked or any file is
    // written.
    prepareScript(f, ".STRING 1\r\nHi\r\n");
    f.platform.clearRecords();
    f.platform.queueChoice(f.path("out.sfc"));
    f.form->menu.buildTranslatedRom->trigger();
    f.settle();
    QVERIFY(f.platform.questions().empty());
    QCOMPARE(f.platform.messages().size(), size_t{1});
    QCOMPARE(f.platform.messages()[0],
             "Error: " + f.scriptPath(0x1A8000) + ": the section .STRING 1 has no closing .ENDS line.\n");
    QVERIFY(!f.form->reportWindow);
    QVERIFY(!std::filesystem::exists(f.dir / "out.sfc"));
    QVERIFY(!std::filesystem::exists(f.dir / "out.ips"));
    QVERIFY(!std::filesystem::exists(f.dir / "out.bps"));

    // Choosing the ROM itself as the output is refused the same way.
    f.platform.clearRecords();
    // The script is valid this time, so the refusal can only come from choosing the input file as
    // the output.
    f.platform.queueChoice(f.path("rom.sfc"));
    writeFile(f.scriptPath(0x1A8000), std::string(".STRING 1\r\nHi\r\n.ENDS\r\n"));
    f.form->menu.buildTranslatedRom->trigger();
    f.settle();
    QCOMPARE(f.platform.messages().size(), size_t{1});
    QVERIFY2(f.platform.messages()[0].find("names the input file") != std::string::npos,
             f.platform.messages()[0].c_str());
    QCOMPARE(bytesOf(readFile(f.dir / "rom.sfc")), bytesOf(fixtureRom()));
    QVERIFY(!std::filesystem::exists(f.dir / "rom.ips"));
}

void BuildTest::cancellingTheSaveDialogWritesNothing()
{
    GuiFixture f;
    // Before a ROM is open there is nothing to build.
    f.form->menu.buildTranslatedRom->trigger();
    f.settle();
    // One message and no dialog: without a ROM the build stops before asking for an output path.
    QCOMPARE(f.platform.messages().size(), size_t{1});
    QVERIFY(f.platform.dialogs().empty());

    prepareScript(f, ".STRING 1\r\nHi\r\n.ENDS\r\n");
    f.platform.clearRecords();
    // queueCancel makes the save dialog return no choice, so the build stops quietly without a
    // message.
    f.platform.queueCancel();
    f.form->menu.buildTranslatedRom->trigger();
    f.settle();
    QCOMPARE(f.platform.dialogs().size(), size_t{1});
    QVERIFY(f.platform.messages().empty());
    QVERIFY(!f.form->reportWindow);
    // Only the fixture's ROM, its block list and the Dumps directory remain, so no output, patch
    // or report file was written.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(f.dir.path()), std::filesystem::directory_iterator()),
             3);  // rom.sfc, blocks.txt, Dumps
}

}  // namespace scrivel::app::testing
