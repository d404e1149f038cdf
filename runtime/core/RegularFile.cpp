/*
 * Reads a regular file whole into memory up to a byte limit, and writes a byte span out as a whole
 * file. Both work on file descriptors and report failure through what they return: the reader sets
 * fields that whyNot puts into words, the writer returns the system's error text, or nullopt on
 * success.
 */
#include "runtime/core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

} // namespace

std::string RegularFileRead::whyNot() const {
    if (notRegular) return "it is " + kind + ", not a regular file";
    if (tooLarge) return "it is too large";
    if (err != 0) return std::strerror(err);
    return {};
}

RegularFileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    RegularFileRead result;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.err = errno;
        return result;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read below.
    if (::fstat(fd, &st) != 0) {
        result.err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        result.notRegular = true;
        result.kind = kindOf(st.st_mode);
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result.tooLarge = true;
    } else {
        // The reported size only reserves memory; the loop reads until end of file.
        result.text.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[16384];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.err = errno;
                break;
            }
            if (n == 0) break;
            // The file may grow while it is read.
            if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
                // With a limit of 10, 8 bytes held and 4 more read make 12 and end here; exactly
                // 10 would pass.
                result.tooLarge = true;
                break;
            }
            result.text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // A read that failed midway leaves no partial text behind.
    if (!result.ok()) result.text.clear();
    return result;
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::span<const std::uint8_t> bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return std::strerror(errno);
    struct stat st {};
    // Remembered for the clean-up below, which must not remove a device or FIFO that the path may
    // name.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    int err = 0;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            break;
        }
        // write may take fewer bytes than offered, so the loop goes on with the rest.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    // A network file system may report a failed write only here.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) return std::nullopt;
    // O_TRUNC has already discarded any earlier content, so a failed write removes the file
    // instead of leaving a cut-off one.
    if (regular) ::unlink(path.c_str());
    return std::strerror(err);
}

} // namespace rt
