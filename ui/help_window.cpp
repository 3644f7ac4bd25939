#include "help_window.h"

#include "look.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("zhelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Flumo Help"));
    setFont(look::gameFont(8.25));
    resize(312, 213);

    QLabel *text = look::addLabel(
        this, QStringLiteral("Label1"), {8, 12, 289, 129},
        QStringLiteral("Race against the computer. Click on the Flumo button. Then pick a card "
                       "that is in the next order of either center card. The first player to get "
                       "rid of all their cards gets the smaller stack. The first player to get "
                       "rid of all their cards wins!"),
        Qt::AlignLeft, look::Border::None);
    text->setWordWrap(true);
    text->setAccessibleDescription(QStringLiteral("How to play"));

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(120, 164, 81, 37);
    // Return and Enter press the focused button as Space does, as in every dialog of the desktop.
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as it closes a dialog on every desktop.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
    // The only control that takes the focus: it has it when the window opens.
    setFocusProxy(ok);
}
