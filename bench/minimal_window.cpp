// The anchor for the program's start-up: the least a Qt Widgets program does
// to show a window of the program's size. It starts Qt, shows an empty
// 320 x 490 window and ends the way a script's "wait PanelVetrina visible" /
// "quit" ends the program: a 10 ms tick sees the window shown, the next tick
// ends the process at once (_exit, as the program's quit does).
// bench/catalogue_refresh times it from outside, process start included.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(320, 490);
    window.show();

    bool shown = false;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!shown) {
            shown = window.isVisible();
            return;
        }
        std::fflush(nullptr);
        ::_exit(0);
    });
    tick.start();
    return app.exec();
}
