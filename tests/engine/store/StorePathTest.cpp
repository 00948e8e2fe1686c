// Where the saved values live: the XDG rule, and `--data-dir` overriding it.
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

#include "engine/store/Store.h"
#include "tests/support/ScratchDir.h"

namespace eng {
namespace {

// Checks how the path of the store file is chosen, first from a table of variable values and
// expected paths, then through the real environment and file system. Tests that change a variable
// do so through a guard object declared before the call to DefaultStorePath and kept until the
// test ends. The values point into a scratch directory, so the folders made on the way land there
// and not in the user's own data.
struct PathCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(StorePath, FollowsTheXdgDataRule) {
    const PathCase cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/Halvio/PlateRunner/prefs.sqlite"},
        {"/xdg/data/", "/home/ann", "/xdg/data/Halvio/PlateRunner/prefs.sqlite"},
        {"", "/home/ann", "/home/ann/.local/share/Halvio/PlateRunner/prefs.sqlite"},
        {"", "/home/ann/", "/home/ann/.local/share/Halvio/PlateRunner/prefs.sqlite"},
        // XDG: a relative $XDG_DATA_HOME is invalid and must be ignored.
        {"relative/data", "/home/ann", "/home/ann/.local/share/Halvio/PlateRunner/prefs.sqlite"},
        {"", "", ""},
        {"relative/data", "relative/home", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(XdgStorePath(c.xdgDataHome, c.home), c.expected)
            << "XDG_DATA_HOME='" << c.xdgDataHome << "' HOME='" << c.home << "'";
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive the change. A variable that was unset leaves old_ empty, so the
        // destructor removes it instead of setting it to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Just the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorePath, DefaultPathComesFromTheEnvironmentAndItsFolderIsMade) {
    test::ScratchDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.File("data"));
    const std::string file = DefaultStorePath();
    EXPECT_EQ(file, dir.File("data/Halvio/PlateRunner/prefs.sqlite"));

    struct stat st {};
    ASSERT_EQ(::stat(dir.File("data/Halvio/PlateRunner").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits, and 0700 means the owner alone may list or enter the
    // folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::vector<std::string> warnings;
    auto store = OpenFileStore(file, [&](std::string_view m) { warnings.emplace_back(m); });
    ASSERT_TRUE(store->SetInt("levelTotal", 1));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(test::Exists(file));
}

TEST(StorePath, HomeIsUsedWhenXdgDataHomeIsUnset) {
    test::ScratchDir dir;
    // An empty value has to act like an unset one and let HOME decide.
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", dir.Path());
    EXPECT_EQ(DefaultStorePath(), dir.File(".local/share/Halvio/PlateRunner/prefs.sqlite"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File(".local/share/Halvio/PlateRunner")));
}

TEST(StorePath, DataDirOverridesAndIsCreated) {
    test::ScratchDir dir;
    EXPECT_EQ(DefaultStorePath(dir.File("a/b")), dir.File("a/b/prefs.sqlite"));
    EXPECT_EQ(DefaultStorePath(dir.File("a/b/")), dir.File("a/b/prefs.sqlite"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b")));
}

} // namespace
} // namespace eng
