#pragma once
// The shell: the window's root, the showcase page and its title bar (every
// face lays itself out against them), and the message and wait panels that
// float above all.
// It owns its widgets; the other rooms reach the few they share only through
// the operations below, each named as the widget it gives.
#include <functional>
#include <memory>

#include "ui/app/widget_fwd.h"

struct ShellWidgets;

class ShellRoom {
public:
    ShellRoom();
    ~ShellRoom();
    ShellRoom(const ShellRoom&) = delete;
    ShellRoom& operator=(const ShellRoom&) = delete;

    QWidget* InsegnaVetrina() const;
    QPlainTextEdit* MemoBox() const;
    QWidget* Panel1() const;
    QWidget* PanelMessaggio() const;
    QWidget* PanelMessaggioVetrina() const;
    QWidget* PanelVetrina() const;
    QLabel* TestoInsegnaVetrina() const;

private:
    // Who builds the window and hands each part its own room's widgets.
    friend class MainWindow;
    friend class Startup;
    friend struct WindowAccess;
    ShellWidgets& widgets() { return *w_; }

    std::unique_ptr<ShellWidgets> w_;
};
