#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A push button whose whole face is a picture, drawn unscaled from the top-left corner; while
// the button is held down the picture sinks by one pixel. With the focus, Space or Enter presses
// it; a double-click presses it once; hidden, it gives up the focus and so takes no key.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return picture_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPixmap picture_;
};
