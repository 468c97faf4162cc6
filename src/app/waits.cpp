/*
 * Lets the interface thread handle pending events, once or while waiting for a condition.
 */
#include "app/waits.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "app/state.h"

void PompaEventi()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool AttendiFinche(const StatoApp& s, const std::function<bool()>& fatto)
{
    while (!fatto()) {
        if (s.ChiusuraFinestra)
            return false;
        // Sleeps until an event arrives.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
