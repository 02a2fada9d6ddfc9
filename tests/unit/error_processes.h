// A Processes wrapper, installed for its lifetime, that forwards to the
// real implementation and fails the calls a test chooses: the faults that
// cannot be caused on purpose with real programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/last_error.h"
#include "platform/processes.h"

namespace tarn::test {

class ErrorProcesses : public platform::Processes {
  public:
    ErrorProcesses() : mReal(platform::Programs()) { platform::InstallProcesses(this); }
    ~ErrorProcesses() override { platform::InstallProcesses(nullptr); }
    ErrorProcesses(const ErrorProcesses&) = delete;
    ErrorProcesses& operator=(const ErrorProcesses&) = delete;

    // Start fails with this error instead of starting anything; 0 starts.
    int startError = 0;
    // Wait lets the program end, then fails with this error; 0 succeeds.
    int waitError = 0;
    // The words of every Start.
    std::vector<std::vector<std::string>> starts;
    // Every program let run on unwatched.
    std::vector<int64_t> released;

    bool Start(const std::vector<std::string>& words, int64_t& process) override {
        starts.push_back(words);
        if (startError == 0) return mReal.Start(words, process);
        platform::SetLastError(startError);
        return false;
    }
    bool CheckStart(const std::vector<std::string>& words) override {
        return mReal.CheckStart(words);
    }
    bool Wait(int64_t process, int& exitCode) override {
        if (waitError == 0) return mReal.Wait(process, exitCode);
        int ignored = 0;
        mReal.Wait(process, ignored);  // so that no zombie stays behind
        platform::SetLastError(waitError);
        return false;
    }
    void Release(int64_t process) override {
        released.push_back(process);
        mReal.Release(process);
    }

  private:
    platform::Processes& mReal;
};

}  // namespace tarn::test
