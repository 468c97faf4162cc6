#pragma once
// Plays a script of user actions on the window (taps, typing, keys, answers to message
// boxes, waits, dumps and screenshots): automation for users and the harness of the GUI tests.
//
// Commands run from the event loop, one step per timer tick, and never call into the
// program directly: what a command does to the window is queued, so a handler that opens a
// modal box or sits in a nested wait leaves the driver free to go on inside that loop.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <vector>

class QWidget;

namespace script {
struct Command;
struct Step;
}  // namespace script

class ScriptDriver : public QObject {
    Q_OBJECT
public:
    // `root` is the main window. `finish(code)` ends the program: it is called exactly once,
    // with 0 when the script ran to its end or hit `quit`, with 1 after a failure, once
    // "line N: <what went wrong>" has gone to the error sink.
    ScriptDriver(QWidget* root, std::function<void(int)> finish, QObject* parent = nullptr);
    ~ScriptDriver() override;

    // Reads the whole script at once ("-" is standard input) and checks every line; on a
    // mistake nothing is kept and `error` says "line N: ...".
    bool load(const QString& file, QString* error);
    bool loadText(const QString& text, QString* error);
    // Begins running the commands from the event loop.
    void start();
    // Where failures are written, one message per call; standard error unless replaced.
    void setErrorSink(std::function<void(const QString&)> sink);
    // Called before a command that acts on the window or looks for a widget it cannot
    // find yet, for a window that builds parts of itself when first needed. A wait on a
    // widget that is there, a sleep, a screenshot, an answer to a box and quit only look.
    void setPrepare(std::function<void()> prepare);
    // The name of the screen on top of the window, for `layer`.
    void setLayerSource(std::function<QString()> layer);

private:
    void tick();
    void fail(const QString& what);
    void end(int code);

    QPointer<QWidget> root_;
    std::function<void(int)> finish_;
    std::function<void(const QString&)> errorSink_;
    std::function<void()> prepare_;
    std::function<QString()> layerSource_;
    std::vector<script::Command> commands_;
    std::size_t next_ = 0;                // index of the next command to run
    std::function<script::Step()> poll_;  // asked on each tick while a command is not done
    QTimer timer_;
    bool finished_ = false;
};
