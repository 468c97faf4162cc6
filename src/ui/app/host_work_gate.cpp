/*
 * Lets one piece of work run at a time, and the guard's destructor clears busy_ even when the work
 * throws.
 */
#include "ui/app/host_work_gate.h"

bool HostWorkGate::Run(const std::function<void()>& work)
{
    if (busy_)
        return false;
    busy_ = true;
    struct Reopen {
        bool& busy;
        ~Reopen() { busy = false; }
    } reopen{busy_};
    work();
    return true;
}
