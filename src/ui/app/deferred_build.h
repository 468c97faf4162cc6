#pragma once
// Work a window leaves until something needs it.
#include <QObject>
#include <functional>

// Runs `completa` once: when asked to (Completa), or, armed, just before the
// user's first input (a key, a tap, the pointer moving in) reaches its
// receiver, so that no handler of the user's ever runs ahead of it.
class CompletamentoDifferito : public QObject {
public:
    explicit CompletamentoDifferito(std::function<void()> completa);
    void Arma();
    // Runs it now, unless it has run.
    void Completa();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::function<void()> completa_;
    bool armato_ = false;
    bool fatto_ = false;
};
