/*
 * Timing runs as a loop driven by paint events: the application-wide filter sees a paint of the
 * window, a zero timer takes the time once the event loop is idle, and that callback either posts
 * the next click or prints the report. The waiting state links the two halves, so a paint counts
 * only when a measurement is open. Step marks collect separately in a process-wide list and join
 * the result at the end.
 */
#include "probe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace {

double nowNs(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// The 22nd field of /proc/self/stat: when the process started, in clock ticks since boot.
double startedNsSinceBoot()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name may hold blanks: count fields from the parenthesis that closes it.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The first field after the parenthesis is number 3, so twenty reads leave field 22 in the
    // string.
    for (int i = 3; i <= 22; ++i)
        fields >> field;
    return std::stod(field) * 1e9 / double(sysconf(_SC_CLK_TCK));
}

// Gives -1 when no line starts with the key; stol skips the leading blanks and stops before the
// unit.
long statusKb(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Only the name's pointer is kept, so the text must live until the report; string literals do.
std::vector<std::pair<const char *, double>> &steps()
{
    static std::vector<std::pair<const char *, double>> marked;
    return marked;
}

// Both events are queued, not delivered here, and the queue owns and deletes them.
void click(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

void markStep(const char *name)
{
    steps().emplace_back(name, millisecondsSinceLaunch());
}

// Asking for the height makes Qt load the font; the number itself is dropped.
void resolveFonts(QWidget *window)
{
    const QRect seen = window->rect();
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isHidden() && !widget->isWindow()
            && seen.intersects(QRect(widget->mapTo(window, QPoint()), widget->size())))
            QFontMetrics(widget->font()).height();
    }
}

double millisecondsSinceLaunch()
{
    // The clock must match the one behind the start time: the launcher reads CLOCK_MONOTONIC,
    // while the kernel's start time counts from boot.
    if (const char *launched = std::getenv("FLUMO_BENCH_LAUNCH_NS"))
        return (nowNs(CLOCK_MONOTONIC) - std::stod(launched)) / 1e6;
    return (nowNs(CLOCK_BOOTTIME) - startedNsSinceBoot()) / 1e6;
}

StartupProbe::StartupProbe(QWidget *window, std::function<QWidget *()> arrange, int clicks)
    : window_(window), arrange_(std::move(arrange)), clicksLeft_(clicks)
{
    qApp->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    // A paint of any part of the window; the paint is over once the event loop is idle again.
    if (event->type() == QEvent::Paint && waiting_ != Waiting::Nothing && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == window_) {
        const Waiting was = waiting_;
        // Closed at once, so further widgets painted in the same pass don't queue a second
        // measurement.
        waiting_ = Waiting::Nothing;
        QTimer::singleShot(0, this, [this, was] {
            if (was == Waiting::FirstPaint) {
                firstPaintMs_ = millisecondsSinceLaunch();
                if (std::getenv("FLUMO_BENCH_FIRST_PAINT_ONLY")) {
                    // Counting the start alone: nothing after the first paint, no teardown.
                    std::printf("first_paint_ms=%.2f\n", firstPaintMs_);
                    // _Exit does not flush stdio, so the line would be lost in a pipe without
                    // this.
                    std::fflush(stdout);
                    std::_Exit(0);
                }
            } else
                clickMs_.push_back(double(click_.nsecsElapsed()) / 1e6);
            painted();
        });
    }
    return false;
}

void StartupProbe::painted()
{
    // With 101 clicks, the first paint and the first 100 click paints each start a click; the last
    // one reports.
    if (clicksLeft_-- > 0)
        nextClick();
    else
        report();
}

void StartupProbe::nextClick()
{
    QWidget *target = arrange_();
    // Whatever the arrangement changed is painted now, so that the next paint is the click's.
    window_->repaint();
    waiting_ = Waiting::ClickPaint;
    click_.start();
    click(target);
}

void StartupProbe::report()
{
    // Taken before the sort, which loses the order of the clicks.
    const double firstClick = clickMs_.empty() ? 0 : clickMs_.front();
    std::sort(clickMs_.begin(), clickMs_.end());
    const double medianClick = clickMs_.empty() ? 0 : clickMs_[clickMs_.size() / 2];
    std::printf("first_paint_ms=%.2f click_to_paint_ms=%.4f first_click_ms=%.3f rss_kb=%ld "
                "hwm_kb=%ld",
                firstPaintMs_, medianClick, firstClick, statusKb("VmRSS"), statusKb("VmHWM"));
    double before = 0;
    for (const auto &[name, at] : steps()) {
        // Marks are times since launch, so marks at 5 and 30 ms print as 5 and 25.
        std::printf(" step_%s_ms=%.2f", name, at - before);
        before = at;
    }
    std::printf(" step_paint_ms=%.2f\n", firstPaintMs_ - before);
    std::fflush(stdout);
    QCoreApplication::quit();
}
