#pragma once
// What the window benchmarks share: the application and the window, a clock
// in milliseconds, a counter of paint events, and the median and tail of a
// series of frame times.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "support/window_fixture.h"

using Clock = std::chrono::steady_clock;

// The program's window on a scratch data folder, built as the window tests
// build it, with the host screen shown; offscreen unless a platform is asked for.
class BenchWindow {
public:
    BenchWindow(int& argc, char** argv) : app_(offscreen(argc), argv)
    {
        SetProgramFont();
        prova_.emplace();
        prova_->video().MostraVideoHost();
        QCoreApplication::processEvents();
    }
    TestWindow& testWindow() { return *prova_; }

private:
    static int& offscreen(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication app_;
    std::optional<TestWindow> prova_;  // made once the application exists
};

inline double Milliseconds(Clock::time_point da, Clock::time_point a)
{
    return std::chrono::duration<double, std::milli>(a - da).count();
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(o, e);
    }
};

struct Summary {
    double median;
    double p90;
    double p99;
    double max;
};

inline Summary Summarise(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double mediana = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {mediana, v[(n * 9 + 9) / 10 - 1], v[(n * 99 + 99) / 100 - 1], v.back()};
}
