#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QPainter;

// A picture element: shows its picture unscaled with the picture's top-left corner at the
// element's (inside the sunken edge when it has one), over its background colour; with no
// picture it shows only the background. It shares the pixmap it is given, copying nothing.
class CardPicture : public QWidget {
    Q_OBJECT

public:
    explicit CardPicture(QWidget *parent = nullptr);

    // A null pixmap shows no picture.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return picture_; }

    void setSunkenBorder(bool sunken);
    bool hasSunkenBorder() const { return sunken_; }

    void setBackground(const QColor &colour);
    QColor background() const { return background_; }

    // What a screen reader reads as the element's name, worked out only when one asks; without
    // it the reader reads the accessible name. A table slot renames itself with every card that
    // moves, and the computer moves many times a second.
    using Description = std::function<QString()>;
    void setDescription(Description description);
    QString description() const { return description_ ? description_() : accessibleName(); }
    // Tells a listening screen reader that the description now reads otherwise.
    void descriptionChanged();

    // Offers a screen reader the press action, which does what a click does while the element
    // shows, and names `key` as the table's key that does the same. An empty key offers none.
    void setActionKey(const QString &key) { actionKey_ = key; }
    const QString &actionKey() const { return actionKey_; }
    // The press action: the element is clicked, as when the left button goes down and up on it.
    // Nothing happens while the element is hidden or offers no action.
    void press();

signals:
    // The left button went down and came up again on the element. A double-click is one click:
    // its second press does nothing.
    void clicked();

protected:
    // Paints the element's look, its picture over its background inside its edge, into `area`.
    void paintPicture(QPainter &painter, const QRect &area) const;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Description description_;
    QString actionKey_;
    QPixmap picture_;
    QColor background_ {Qt::white};
    bool sunken_ = false;
    bool pressed_ = false;
};
