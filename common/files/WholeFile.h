#pragma once
// Files read and written whole. Reading takes everything a file holds in one
// call; replacing writes a new file beside the old one and renames it over
// it, so a failed save never leaves a truncated file behind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace common {

constexpr uint64_t MiB = uint64_t{1} << 20;

// Every byte of the file at path, or nothing when it cannot be opened or
// read to its end. Only a regular file (after following links) is read: a
// pipe would wait for a writer forever and a device may never end, so
// anything else is refused without waiting ("is not a file"). A file of
// more than maxBytes is refused before any of it is read; each caller
// passes the most its kind of file can sensibly hold. When why is given,
// it receives the reason in plain words without a prefix, for the caller
// to put after the file's name ("is not a file", "is larger than 64 MiB").
std::optional<std::string> readWholeFile(const std::string& path, uint64_t maxBytes, std::string* why = nullptr);

// "64 MiB", "1,000 bytes": a size limit as a message gives it.
std::string sizeLimitText(uint64_t bytes);

// Makes bytes the content of the file at path. The bytes go to a temporary
// file in the same folder that is then renamed over path, so that on any
// failure an earlier file stays exactly as it was and no temporary file is
// left. An earlier file keeps its permissions; a new one gets the usual ones
// (0666 less the umask). An earlier file that may not be written (or that is
// a folder) is not replaced. A symbolic link is written through: its target
// gets the bytes (the temporary file goes beside the target) and the link
// stays. Returns no error on success, otherwise the
// system's error of the step that failed (error.message() says why).
[[nodiscard]] std::error_code replaceFileAtomically(const std::string& path, std::string_view bytes);

// Makes a new file at path holding bytes, unless something is there already:
// an existing file is never opened for writing, replaced or removed (the
// answer is then std::errc::file_exists). The bytes go to a temporary file
// beside path that is then moved to path only if path is still free, so the
// file appears there whole or not at all. Unlike a replacement, which
// guards earlier contents, the new file is not forced to disk: making
// hundreds of them at once stays fast, and none holds anything that exists
// only there. Returns no error on success, otherwise the system's error of
// the step that failed.
[[nodiscard]] std::error_code createFileExclusively(const std::string& path, std::string_view bytes);

}  // namespace common
