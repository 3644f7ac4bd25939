#pragma once

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QTimer>

// Answers every modal message box the moment its event loop runs, from a zero-delay timer:
// records what the box shows, runs whileOpen inside the box's loop, then presses OK.
class MessageCatcher : public QObject {
public:
    struct Message {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton *>::size_type buttons = 0;
        bool hasOk = false;
    };

    QList<Message> messages;
    std::function<void()> whileOpen;

    MessageCatcher()
    {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &MessageCatcher::answer);
        timer_.start();
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Message &message : messages)
            all << message.text;
        return all;
    }

private:
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        messages.append(
            {box->windowTitle(), box->text(), box->icon(), box->buttons().size(), ok != nullptr});
        if (whileOpen)
            whileOpen();
        if (ok)
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
};
