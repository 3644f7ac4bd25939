#pragma once

#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Times one benchmark process from the outside in: from the moment its launcher started it to
// the end of the first paint of its window, then from a synthetic click to the end of the
// repaint it causes, many times over. Prints one line, "first_paint_ms=... click_to_paint_ms=...
// first_click_ms=... rss_kb=... hwm_kb=...": the median click, the first click (cold caches),
// the resident and the peak memory; then quits the application. With FLUMO_BENCH_FIRST_PAINT_ONLY
// set it prints only "first_paint_ms=..." and ends the process at once, so that a whole-process
// count (such as valgrind's) covers the start alone.
class StartupProbe : public QObject {
public:
    // arrange: puts the window into the state before a click and returns the widget to click.
    StartupProbe(QWidget *window, std::function<QWidget *()> arrange, int clicks = 101);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Waiting { FirstPaint, ClickPaint, Nothing };

    void painted();
    void nextClick();
    void report();

    QWidget *window_;
    std::function<QWidget *()> arrange_;
    int clicksLeft_;
    Waiting waiting_ = Waiting::FirstPaint;
    double firstPaintMs_ = 0;
    QElapsedTimer click_;
    std::vector<double> clickMs_;
};

// Notes that the program has reached a step of its start (such as "app", "window"), so that the
// probe's line also says how long each step took: "step_<name>_ms=..." from the step before
// (the first from the launch), and "step_paint_ms=..." from the last step to the first paint.
void markStep(const char *name);

// Finds and opens the font of every element of the window that its first paint shows (those
// shown and inside the window), as the paint would; a step of its own in the breakdown.
void resolveFonts(QWidget *window);

// Milliseconds since the launcher started this process (CLOCK_MONOTONIC timestamp handed over
// in FLUMO_BENCH_LAUNCH_NS); without a launcher, since the kernel started it (10 ms steps).
double millisecondsSinceLaunch();
