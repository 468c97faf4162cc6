#pragma once
// Waits of the user-interface thread: they sleep in the event loop, so the
// window keeps painting and its buttons keep working while a screen waits.
#include <QObject>
#include <functional>
#include <vector>

class QWidget;
struct ShellState;

// Handles what is pending (paints, input) and returns at once.
void PumpEvents();

// Sleeps in the event loop until `fatto` holds or the window is closing.
// Returns whether `fatto` holds.
bool WaitUntil(const ShellState& s, const std::function<bool()>& fatto);

// While the host is awaited the window repaints but takes no input from the
// user, except what leads out of the wait: the given widgets (the logout key
// and the question panel it opens) and other windows (message boxes).
// Events the program sends itself, such as the script driver's, pass.
class HostWaitFilter : public QObject {
public:
    // `vieDUscita` is asked at each input: a way out not built yet is none.
    HostWaitFilter(QWidget* finestra, std::function<std::vector<QWidget*>()> vieDUscita);
    // Handles what is pending, with the user's input held off meanwhile.
    void Pump();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* finestra_;
    std::function<std::vector<QWidget*>()> vieDUscita_;
    int attese_ = 0;  // waits in progress (a question may open inside one)
};
