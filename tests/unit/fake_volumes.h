// A Volumes whose answers the test sets, for the volume faults and facts
// that a real machine cannot be made to give, and a guard that installs it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/last_error.h"
#include "platform/volumes.h"

namespace tarn::test {

class FakeVolumes : public platform::Volumes {
  public:
    // ---- What the test sets.
    std::vector<std::string> roots;
    int listError = 0;  // nonzero: ListRoots fails with it
    platform::DriveType type = platform::DriveType::Fixed;
    platform::VolumeSpace space;
    platform::VolumeInfo info;
    int failure = 0;  // nonzero: GetSpace, GetInfo and SetLabel fail with it

    // ---- What the test reads.
    std::vector<std::pair<std::string, std::string>> labelsSet;  // root, label

    bool ListRoots(std::vector<std::string>& out) override {
        if (listError != 0) return Fail(listError);
        out = roots;
        return true;
    }
    platform::DriveType TypeOf(const std::string&) override { return type; }
    bool GetSpace(const std::string&, platform::VolumeSpace& out) override {
        if (failure != 0) return Fail(failure);
        out = space;
        return true;
    }
    bool GetInfo(const std::string&, platform::VolumeInfo& out) override {
        if (failure != 0) return Fail(failure);
        out = info;
        return true;
    }
    bool SetLabel(const std::string& root, const std::string& label) override {
        labelsSet.emplace_back(root, label);
        return failure == 0 || Fail(failure);
    }
    bool CheckSetLabel(const std::string&) override { return failure == 0 || Fail(failure); }

  private:
    static bool Fail(int error) {
        platform::SetLastError(error);
        return false;
    }
};

// Installs the volumes for the guard's lifetime.
class VolumesInstalled {
  public:
    explicit VolumesInstalled(platform::Volumes& volumes) { platform::InstallVolumes(&volumes); }
    ~VolumesInstalled() { platform::InstallVolumes(nullptr); }
    VolumesInstalled(const VolumesInstalled&) = delete;
    VolumesInstalled& operator=(const VolumesInstalled&) = delete;
};

}  // namespace tarn::test
