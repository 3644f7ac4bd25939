#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A push button whose whole face is a picture, drawn unscaled from the top-left corner; while
// the button is held down the picture sinks by one pixel.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return picture_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
};
