#pragma once

#include <cstddef>
#include <vector>

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QString>

// What both floors share with the table window: a picture label that a click swaps for the next
// face, and the table's menu bar.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::vector<QPixmap> *faces = nullptr;
    int next = 0;

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        next = (next + 1) % int(faces->size());
        setPixmap((*faces)[std::size_t(next)]);
    }
};

inline void addTableMenus(QMainWindow &window)
{
    QMenu *game = window.menuBar()->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&Deal"));
    game->addAction(QStringLiteral("E&xit"));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Help &Screen"));
    help->addAction(QStringLiteral("&About"));
}
