// The floor a Qt program can reach: a bare main window with a menu bar and as many stock widgets
// and pictures as the table window (44 elements, 53 decoded pictures), timed by the same probe.
// A click on a picture swaps it for another face.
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

int main(int argc, char *argv[])
{
    markStep("main");
    QApplication app(argc, argv);
    markStep("app");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("floor"));
    addTableMenus(window);

    std::vector<QPixmap> faces;
    for (int i = 0; i < flumo::pictures::kFaceCount; ++i)
        faces.emplace_back(flumo::pictures::face(i));
    const QPixmap back(flumo::pictures::back());
    markStep("pictures");

    auto *table = new QWidget;
    table->setAutoFillBackground(true);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    table->setPalette(palette);
    window.setCentralWidget(table);

    ClickLabel *first = nullptr;
    for (int i = 0; i < 32; ++i) {
        auto *card = new ClickLabel(table);
        card->faces = &faces;
        card->setPixmap(faces[std::size_t(i % 52)]);
        card->setGeometry(8 + 88 * (i % 5), i < 16 ? 32 - 2 * i : 244 + 2 * (i - 16), 73, 97);
        if (!first)
            first = card;
    }
    // The two draw piles.
    for (int i = 0; i < 2; ++i) {
        auto *stack = new QLabel(table);
        stack->setPixmap(back);
        stack->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        stack->setGeometry(476, i == 0 ? 1 : 210, 76, 150);
    }
    for (int i = 0; i < 9; ++i)
        (new QLabel(QString::number(i), table))->setGeometry(104 + 20 * i, 140, 33, 33);
    (new QPushButton(table))->setGeometry(8, 228, 425, 17);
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
