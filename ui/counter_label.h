#pragma once

#include <memory>

#include <QHash>
#include <QLabel>
#include <QPixmap>

// A caption that lays each of its texts out once: what it drew for a text is kept, and put down
// again whenever it shows that text again, as a pile counter does round after round. It draws
// exactly as a QLabel with the same settings.
class CounterLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A new font, palette or style draws every text anew.
    void changeEvent(QEvent *event) override;

private:
    QPixmap drawnText(qreal ratio);

    QHash<QString, QPixmap> drawn_;
    std::unique_ptr<QLabel> drawer_;
    qreal drawnRatio_ = 0;
    QSize drawnSize_;
};
