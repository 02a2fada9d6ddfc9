// Ctrl+C as a request that the run notices between commands. A second
// Ctrl+C before the first was noticed ends the program as usual.
#pragma once

namespace tarn::cli {

class InterruptRequest {
  public:
    // Catches SIGINT while the object lives.
    InterruptRequest();
    ~InterruptRequest();
    InterruptRequest(const InterruptRequest&) = delete;
    InterruptRequest& operator=(const InterruptRequest&) = delete;

    // Whether Ctrl+C was pressed since the last call; clears the request.
    bool Take();
};

}  // namespace tarn::cli
