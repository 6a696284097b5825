#pragma once
// The desktop's session manager, which the end page asks to restart the computer.
#include <memory>

class TSessionManager {
public:
    virtual ~TSessionManager() = default;
    // Asks for a restart; the session manager may confirm with the user. Its answer is not
    // awaited.
    virtual void RequestReboot() = 0;
};

// The session manager of the running desktop on the session bus; null when there is none.
std::unique_ptr<TSessionManager> FindSessionManager();
