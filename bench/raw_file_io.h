// The yardstick: moving a file's bytes with nothing else done to them.
#pragma once

#include <string>
#include <string_view>

namespace tarn::bench {

// Both throw std::runtime_error when the system call fails.
std::string ReadRawFile(const std::string& path);
void WriteRawFile(const std::string& path, std::string_view bytes);

// A new folder under $TMPDIR (or /tmp), removed with its files.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return mPath + "/" + name; }

  private:
    std::string mPath;
};

}  // namespace tarn::bench
