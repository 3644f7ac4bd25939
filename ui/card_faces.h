#pragma once

#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <array>

class CardPicture;

// The card-face library ZCARDS: a window that is never shown and holds CARD(0..51), one picture
// element per face in face-index order (13 * suit + rank, rank 0..12 for 2..10, jack, queen,
// king, ace). Each CARD is made and its face decoded once, when it is first asked for, and
// every card shown on the table shares that pixmap. CARD(i) is the child named "CARD_i".
class CardFaces : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFaces = 52;

    // ratio: the device pixel ratio the faces are chosen for (2 takes the sharper pictures).
    explicit CardFaces(qreal ratio);

    // CARD(face) with its picture and its name ("queen of spades"): 76 x 100, the 72 x 96 face
    // inside a sunken edge.
    CardPicture *card(int face) const;
    // The face picture lent to the table, shared with CARD(face).
    const QPixmap &face(int face) const;
    // The size of CARD(face), which the element takes from its picture.
    QSize cardSize(int face) const;

private:
    qreal ratio_;
    mutable std::array<CardPicture *, kFaces> cards_ {};
};
