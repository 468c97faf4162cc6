#pragma once
// The shell: the window's root, the showcase page and its title bar (every
// face lays itself out against them), and the message and wait panels that
// float above all; the panels' messages, questions, waits and log, which
// screen is on top, and the filter that holds the user's input off while the
// host is awaited.
// It owns its widgets and parts; the other rooms reach the few widgets they
// share only through the operations below, each named as the widget it gives.
#include <functional>
#include <memory>
#include <vector>

#include "ui/app/host_work_gate.h"
#include "ui/app/panels.h"
#include "ui/app/screen_layers.h"
#include "ui/app/waits.h"
#include "ui/app/widget_fwd.h"

struct ShellState;
struct ShellWidgets;

class ShellRoom {
public:
    // `around`: what the panels lie over, asked each time one opens;
    // `waitExits`: the widgets that lead out of a host wait.
    ShellRoom(QWidget* window, ShellState& state, std::function<PanelSurroundings()> around,
              std::function<std::vector<QWidget*>()> waitExits);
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

    // Wires the message panel's keys to the panels, once the widgets are built.
    void ConnectKeys();

    // Messages, questions, the wait panel and the log.
    Panels& panels() { return panels_; }
    // Which screen is on top.
    ScreenLayers& layers() { return layers_; }
    const ScreenLayers& layers() const { return layers_; }
    // Handles what is pending while the host is awaited, the user's input held off.
    HostWaitFilter& waitFilter() { return waitFilter_; }
    // One piece of host work a key starts at a time.
    HostWorkGate& hostWork() { return hostWork_; }

private:
    // Who builds the window and hands each part its own room's widgets.
    friend class MainWindow;
    friend class Startup;
    friend struct WindowAccess;
    ShellWidgets& widgets() { return *w_; }

    std::unique_ptr<ShellWidgets> w_;
    ScreenLayers layers_;
    Panels panels_;
    HostWaitFilter waitFilter_;
    HostWorkGate hostWork_;
};
