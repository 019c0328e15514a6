/*
 * Builds each GUI test's world in a fresh folder: a 1 MiB ROM made in memory with a header title,
 * two pointer tables and three short strings, plus a blocks file that describes them. The
 * constructor writes both files, then creates and shows the MainWindow on the scripted platform,
 * so a test only has to call openRom. settle drains queued Qt events between steps, and activate
 * makes a window active for keyboard shortcuts. The destructor removes the window before the other
 * members go away.
 */
#include "GuiFixture.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

namespace scrivel::app::testing {

namespace {

constexpr size_t RomSize = 1 << 20;

// Maps a bank:address to a file offset, with each bank holding 0x8000 bytes from $8000 on; for
// example, 0x1A9000 gives 0x1000 + 0xD0000 = 0xD1000.
size_t offsetOf(uint32_t snes)
{
    return (snes & 0xFFFF) - 0x8000 + ((snes & 0x7F0000) >> 1);
}

void putPointer(std::string& rom, uint32_t entry, uint16_t pointer)
{
    // Pointers are stored low byte first.
    rom[offsetOf(entry)] = static_cast<char>(pointer & 0xFF);
    rom[offsetOf(entry) + 1] = static_cast<char>(pointer >> 8);
}

}  // namespace

std::vector<uint8_t> fixtureString(int n)
{
    switch (n) {
    case 0:
        return {0x01, 0x02, 0x03, 0x0A, 0xFD, 0x0B, 0x0C, 0xFF};
    case 1:
        return {0x05, 0xF8, 0x13, 0x14, 0xFC, 0x03, 0x12, 0xFE, 0x18, 0x19, 0x07, 0xFF};
    default:
        return {0x0E, 0x0F, 0xF0, 0x70, 0x0D, 0xFF};
    }
}

std::string fixtureRom()
{
    std::string rom(RomSize, '\0');
    const std::string title = "VARKEL -OSTI-";
    // Offset 0x7FC0 is what offsetOf gives for $00FFC0, where a LoROM header keeps its title.
    rom.replace(0x7FC0, title.size(), title);
    for (int n = 0; n < 3; ++n) {
        // String n sits at 0x9000 + 0x40·n in bank 1A; for example, n = 1 has pointer 0x9040 in
        // entry 0x1A8002, and its bytes are at offset 0xD1040.
        const uint16_t pointer = static_cast<uint16_t>(0x9000 + 0x40 * n);
        putPointer(rom, 0x1A8000 + 2 * n, pointer);
        const std::vector<uint8_t> bytes = fixtureString(n);
        rom.replace(offsetOf(0x1A0000 | pointer), bytes.size(), std::string(bytes.begin(), bytes.end()));
    }
    // Every one of the second table's 20 entries points at string 0.
    for (int n = 0; n < 20; ++n) putPointer(rom, 0x1A8100 + 2 * n, 0x9000);
    return rom;
}

std::string fixtureBlocks()
{
    // The counts are hex, as the addresses are: 14 covers the 20 pointers written above.
    return "; fixture\n.FORMAT 18 16 16 1 16 0 1 2 3\n.BLOCK 1A8000 1A0000 3\n.BLOCK 1A8100 1A0000 14\n";
}

GuiFixture::GuiFixture()
{
    dir.enter();
    testing_support::writeFile(dir / "rom.sfc", fixtureRom());
    testing_support::writeFile(dir / "blocks.txt", fixtureBlocks());
    form = std::make_unique<MainWindow>(platform);
    form->showAll();
    // This only warns, so that a headless run still continues.
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("the main window was not exposed");
    settle();
}

GuiFixture::~GuiFixture()
{
    // Destroying the window first and then processing events lets its posted deletions run while
    // the fixture's other members still exist.
    form.reset();
    settle();
}

void GuiFixture::openRom()
{
    platform.queueChoice(path("rom.sfc"));
    platform.queueChoice(path("blocks.txt"));
    form->menu.openRom->trigger();
    settle();
}

void GuiFixture::settle()
{
    // Three passes, because handling one event can post another.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void GuiFixture::activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
}

std::string GuiFixture::scriptPath(uint32_t blockAddress) const
{
    char name[32];
    // For example, 0x1A8000 gives "001A8000.txt" in the Dumps folder.
    std::snprintf(name, sizeof name, "%08X.txt", static_cast<unsigned>(blockAddress));
    return (dir / "Dumps" / name).string();
}

QImage GuiFixture::videoPicture()
{
    // Converting to RGB888 lets a test compare this image pixel for pixel with a bitmap converted
    // the same way.
    return form->screenWidget->grab().toImage().convertToFormat(QImage::Format_RGB888);
}

}  // namespace scrivel::app::testing
