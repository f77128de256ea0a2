#pragma once
// What the fuzz targets share: a scratch content folder per process (a copy of the test
// fixtures, so references between files resolve and nothing is written into the source tree),
// and a way to put the input where a reader looks for a file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"

#ifndef LEAPLING_FUZZ_FIXTURES
#define LEAPLING_FUZZ_FIXTURES "."
#endif

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder under the temp dir holding a copy of the fixtures, removed at exit.
inline const std::filesystem::path& scratchRoot() {
    static const std::filesystem::path root = [] {
        eng::Log::setEcho(false);
        auto base = std::filesystem::temp_directory_path() /
                    ("leapling-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        std::filesystem::copy(LEAPLING_FUZZ_FIXTURES, base,
                              std::filesystem::copy_options::recursive);
        static const std::filesystem::path keep = base;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(keep, ec);
        });
        return std::filesystem::canonical(base);
    }();
    return root;
}

// Writes the input to <scratch root>/<relative> and returns the full path.
inline std::filesystem::path writeInput(const std::string& relative, std::string_view bytes) {
    auto file = scratchRoot() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    return file;
}

}  // namespace fuzz
