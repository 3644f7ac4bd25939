#pragma once

#include <QWidget>

// The help window zhelp: a paragraph of the rules and an "&Ok" button that closes it, as Escape
// does. It has no owner and is not modal; it deletes itself when closed.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    HelpWindow();
};
