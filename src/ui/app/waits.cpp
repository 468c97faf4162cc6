/*
 * Lets the user-interface thread wait without freezing. PumpEvents and WaitUntil run the Qt event
 * loop. HostWaitFilter, installed on the whole application, swallows spontaneous user input aimed
 * at its window while a Pump is running, except input on the exit widgets.
 */
#include "ui/app/waits.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>

#include "ui/app/state.h"

void PumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool WaitUntil(const ShellState& s, const std::function<bool()>& fatto)
{
    while (!fatto()) {
        // Checked before each sleep, so a closing window ends the wait with false even if fatto
        // never turns true.
        if (s.ChiusuraFinestra)
            return false;
        // Blocks until some event arrives, so fatto is rechecked only after events; whatever makes
        // it true must arrive as an event.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

HostWaitFilter::HostWaitFilter(QWidget* finestra, std::function<std::vector<QWidget*>()> vieDUscita)
    : QObject(finestra), finestra_(finestra), vieDUscita_(std::move(vieDUscita))
{
    QCoreApplication::instance()->installEventFilter(this);
}

void HostWaitFilter::Pump()
{
    // A counter rather than a flag, so a Pump nested inside another keeps input blocked until the
    // outer one returns.
    ++attese_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --attese_;
}

namespace {

bool userInput(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        // Only events from the window system count as spontaneous; events the program posts or
        // sends pass the filter.
        return e->spontaneous();
    default:
        return false;
    }
}

}  // namespace

bool HostWaitFilter::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (attese_ == 0 || !userInput(evento))
        return false;
    auto* widget = qobject_cast<QWidget*>(oggetto);
    if (widget == nullptr || widget->window() != finestra_)
        return false;
    // The exit widgets are fetched anew at each event; a null entry is skipped.
    for (const QWidget* via : vieDUscita_())
        if (via && (widget == via || via->isAncestorOf(widget)))
            return false;
    return true;
}
