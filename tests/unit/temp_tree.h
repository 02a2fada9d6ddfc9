// A temporary folder for tests on real files, removed with everything in
// it, and small helpers to make and read files there.
#pragma once

#include <fcntl.h>
#include <stdlib.h>  // mkdtemp
#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tarn::test {

class TempTree {
  public:
    // A new folder in `base`, by default the temporary folder.
    explicit TempTree(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "tarn-files-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        mRoot = pattern;
    }
    ~TempTree() {
        // Folders made read-only by a test must be writable to be removed.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot, ignored)) {
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        std::filesystem::remove_all(mRoot, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The folder itself, without a trailing '/'.
    const std::string& Root() const { return mRoot; }
    std::string Path(const std::string& relative) const { return mRoot + "/" + relative; }

    // Writes `bytes` to `relative`, making the folders on the way.
    void Put(const std::string& relative, const std::string& bytes = {}) const {
        const std::filesystem::path path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(Path(relative));
    }

    // The bytes of `relative`, or nothing when it cannot be read.
    std::optional<std::string> Contents(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Sets the access and modification times of `relative`, in seconds.
    void SetTimes(const std::string& relative, time_t access, time_t modified) const {
        const timespec times[2] = {{access, 0}, {modified, 0}};
        if (utimensat(AT_FDCWD, Path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
            throw std::runtime_error("utimensat failed");
        }
    }
    bool Exists(const std::string& relative) const {
        struct stat info {};
        return lstat(Path(relative).c_str(), &info) == 0;
    }
    mode_t Mode(const std::string& relative) const {
        struct stat info {};
        if (stat(Path(relative).c_str(), &info) != 0) throw std::runtime_error("no " + relative);
        return info.st_mode & 07777;
    }

    // Whether the folder's file system keeps user extended attributes.
    bool KeepsUserAttributes() const {
        const std::string probe = Path(".xattr-probe");
        std::ofstream(probe).put('x');
        const bool kept = setxattr(probe.c_str(), "user.tarn-probe", "1", 1, 0) == 0;
        std::filesystem::remove(probe);
        return kept;
    }

  private:
    std::string mRoot;
};

}  // namespace tarn::test
