/*
 * Runs a stored callback once, either on request or, when armed, from an application-wide event
 * filter at the first user-input event. Arm installs the filter. Complete marks the work done,
 * removes the filter if one was installed and runs the callback. The filter never consumes the
 * event, so the input still reaches its receiver after the work.
 */
#include "ui/app/deferred_build.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Only these input types trigger the work; paint, timer, resize and other events pass without
// running it.
bool pendingUserInput(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

}  // namespace

DeferredBuild::DeferredBuild(std::function<void()> completa) : completa_(std::move(completa)) {}

void DeferredBuild::Arm()
{
    // Keeps the filter from being installed twice, or after the work has already run.
    if (fatto_ || armato_)
        return;
    armato_ = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void DeferredBuild::Complete()
{
    if (fatto_)
        return;
    // Set before the callback runs, so a Complete reached from inside the callback returns at
    // once.
    fatto_ = true;
    if (armato_)
        QCoreApplication::instance()->removeEventFilter(this);
    completa_();
}

bool DeferredBuild::eventFilter(QObject*, QEvent* evento)
{
    if (pendingUserInput(evento->type()))
        Complete();
    // False lets the triggering input go on to its receiver.
    return false;
}
