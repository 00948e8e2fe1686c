// A fresh folder per test under testing::TempDir(), removed with everything in it afterwards.
// Its name carries the running test's name, so a folder left by a crash says whose it was.
#pragma once

#include <string>
#include <vector>

namespace eng::test {

class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Names in the folder, sorted; companions and moved-aside files show up here.
    std::vector<std::string> Names() const;

  private:
    std::string path_;
};

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& file);
// Replaces the file's content with `bytes`.
void WriteBytes(const std::string& file, const std::string& bytes);
bool Exists(const std::string& path);

} // namespace eng::test
