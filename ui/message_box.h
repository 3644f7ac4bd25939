#pragma once

#include <QString>

class QWidget;

// The game's one way of telling the player something: a modal box with the text, a single OK
// button, no icon and the caption "FLUMO". Returns when the player has closed it.
void showGameMessage(QWidget *parent, const QString &text);

// True while such a box is open. The table window handles no click and no timer tick meanwhile.
bool gameMessageOpen();
