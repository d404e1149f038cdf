// The store's file as it is found on the device: any bytes at all.
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/store/Store.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::filesystem::path folder() {
    static const std::filesystem::path dir = [] {
        // Memory-backed where there is one: every input flushes, and a disk fsync would be most of the time.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzzstore-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        rt::Log::setEchoToStdout(false);
        return std::filesystem::path(pattern);
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The store folder is the runtime's.
    static rt::Runtime runtime;
    const auto dir = folder();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "f.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rt::Store::setFolder(dir);
    auto store = rt::Store::open("f");
    if (!store) std::abort(); // a bad file still gives a store
    for (const auto& key : store->keys()) {
        // Every key that loaded reads back as exactly one of the two types.
        if (store->getBool(key).has_value() == store->getText(key).has_value()) std::abort();
    }
    store->setBool("fuzz", true);
    if (!store->flush()) std::abort();
    auto again = rt::Store::open("f");
    if (!again || again->getBool("fuzz") != true) std::abort();
    return 0;
}
