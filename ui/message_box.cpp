#include "message_box.h"

#include <QMessageBox>

namespace {

int openMessages = 0;

} // namespace

void showGameMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("FLUMO"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // Application-modal: neither the table nor the help window or About box takes input while
    // the player reads the message.
    box.setWindowModality(Qt::ApplicationModal);
    ++openMessages;
    box.exec();
    --openMessages;
}

bool gameMessageOpen()
{
    return openMessages > 0;
}
