#pragma once
// Work a window leaves until something needs it.
#include <QObject>
#include <functional>

// Runs `completa` once: when asked to (Complete), or, armed, just before the
// user's first input (a key, a tap, the pointer moving in) reaches its
// receiver, so that no handler of the user's ever runs ahead of it.
class DeferredBuild : public QObject {
public:
    explicit DeferredBuild(std::function<void()> completa);
    void Arm();
    // Runs it now, unless it has run.
    void Complete();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::function<void()> completa_;
    bool armato_ = false;
    bool fatto_ = false;
};
