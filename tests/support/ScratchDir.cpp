/*
 * Gives a test its own folder on disk and small helpers for the files in it. The constructor
 * builds a name from the temp folder, the running test and a unique suffix, and the destructor
 * deletes the whole tree.
 */
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng::test {

namespace {

// Suite and test names, reduced to characters that are safe in a path on every platform.
std::string TestLabel() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // No test info exists outside a running test.
    std::string label = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
    for (char& c : label) {
        // Parameterised test names contain '/', which would otherwise point into a subfolder that
        // does not exist.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    }
    return label.substr(0, 80);
}

} // namespace

ScratchDir::ScratchDir() {
    std::string pattern = testing::TempDir();
    if (pattern.empty() || pattern.back() != '/') pattern += '/';
    pattern += TestLabel() + "-XXXXXX";
    // mkdtemp writes the unique suffix over the X's in place, so the path is stored only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> ScratchDir::Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_))
        names.push_back(e.path().filename());
    // Directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace eng::test
