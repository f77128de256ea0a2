#pragma once
// A throw-away content root for tests that need broken files next to the good fixtures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace content_test {

inline std::filesystem::path fixtures() {
    return std::filesystem::path(LEAPLING_SOURCE_DIR) / "tests/engine/content/fixtures";
}

// A fresh folder holding a copy of the fixtures, removed with the object.
class ScratchRoot {
  public:
    ScratchRoot() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("leapling-content-" + std::string(info->test_suite_name()) + "-" +
                 std::to_string(std::random_device{}()) + "-" + std::to_string(counter()++)) /
                "assets";
        std::filesystem::remove_all(path_.parent_path());
        std::filesystem::create_directories(path_);
        std::filesystem::copy(fixtures(), path_, std::filesystem::copy_options::recursive);
    }
    ~ScratchRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_.parent_path(), ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const {
        auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

}  // namespace content_test
