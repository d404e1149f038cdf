#pragma once
// Reads a whole file that comes from outside the program (a store, a play script), safely: only a
// regular file is read, so a FIFO or a device in its place cannot block the open or feed bytes
// without end, and never more than a cap. The file is opened without blocking and its kind is
// checked on the open descriptor (no window between a check and the open).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace rt {

struct RegularFileRead {
    std::string text;
    // The errno that stopped the open or the read (ENOENT for a missing file); 0 otherwise.
    int err = 0;
    // Set when the path names something other than a regular file; `kind` then says what.
    bool notRegular = false;
    std::string kind;
    // Larger than the cap: reading stopped there and `text` is empty.
    bool tooLarge = false;

    bool ok() const { return err == 0 && !notRegular && !tooLarge; }
    // Why the file was not read, for a log line: "it is a FIFO, not a regular file", ...
    std::string whyNot() const;
};

RegularFileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes `bytes` as the whole of `path` (created or truncated). Nullopt when every byte reached the
// file and it closed cleanly; else why not (a full disk: "No space left on device"), and a regular
// file left half-written is removed. Not atomic: for files that are made anew, not kept (pictures).
std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::span<const std::uint8_t> bytes);

} // namespace rt
