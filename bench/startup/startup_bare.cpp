// The second floor: the bare Qt window the table is measured against from outside, a main window
// with a menu bar, 40 picture labels of 72 x 96 (each its own decoded card), a button and two
// running timers, timed by the same probe. A click on a picture swaps it for another face.
#include "floor_window.h"
#include "picture_paths.h"
#include "probe.h"

#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kPictures = 40;

} // namespace

int main(int argc, char *argv[])
{
    markStep("main");
    QApplication app(argc, argv);
    markStep("app");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    addTableMenus(window);

    std::vector<QPixmap> faces;
    for (int i = 0; i < kPictures; ++i)
        faces.emplace_back(flumo::pictures::face(i));
    markStep("pictures");

    auto *table = new QWidget;
    window.setCentralWidget(table);
    ClickLabel *first = nullptr;
    for (int i = 0; i < kPictures; ++i) {
        auto *card = new ClickLabel(table);
        card->faces = &faces;
        card->setPixmap(faces[std::size_t(i)]);
        card->setGeometry(8 + 56 * (i % 10), 8 + 88 * (i / 10), 72, 96);
        if (!first)
            first = card;
    }
    (new QPushButton(QStringLiteral("Spit"), table))->setGeometry(8, 360, 120, 24);
    QTimer timer1;
    QTimer timer2;
    timer1.start(8000);
    timer2.start(500);
    window.resize(574, 374 + window.menuBar()->sizeHint().height());
    markStep("elements");
    resolveFonts(&window);
    markStep("fonts");
    window.show();
    markStep("show");

    StartupProbe probe(&window, [&] {
        first->setPixmap(faces[0]);
        return static_cast<QWidget *>(first);
    });
    return QApplication::exec();
}
