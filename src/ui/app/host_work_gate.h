#pragma once
// Work a key starts that talks to the host (a login, a refresh, a download,
// the orders' sending) pumps the event loop while it waits, so a second tap
// of an impatient user arrives while the first still runs. The gate lets one
// such piece of work run at a time: another key of the kind does nothing
// meanwhile.
#include <functional>

class HostWorkGate {
public:
    // Runs `work` unless another is running; true when it ran.
    bool Run(const std::function<void()>& work);
    bool Busy() const { return busy_; }

private:
    bool busy_ = false;
};
