#include "card_faces.h"

#include "card_names.h"
#include "card_picture.h"
#include "look.h"
#include "picture_loader.h"
#include "picture_paths.h"

#include <cassert>
#include <cstddef>

namespace {

// A face as the resources draw it, in logical pixels.
constexpr QSize kFaceSize {72, 96};
constexpr QSize kEdges {2 * look::kSunkenEdge, 2 * look::kSunkenEdge};

} // namespace

CardFaces::CardFaces(qreal ratio) : ratio_(ratio)
{
    setObjectName(QStringLiteral("ZCARDS"));
}

CardPicture *CardFaces::card(int face) const
{
    assert(face >= 0 && face < kFaces && "the library holds faces 0..51");
    CardPicture *&card = cards_[static_cast<std::size_t>(face)];
    // A deal shows 30 of the 52 faces: each element is made, named and decoded when a card first
    // needs it, which keeps the others off the time the player waits for the first table.
    if (!card) {
        card = new CardPicture(const_cast<CardFaces *>(this));
        card->setObjectName(QLatin1String("CARD_") + QString::number(face));
        card->setSunkenBorder(true);
        card->resize(kFaceSize + kEdges);
        card->setAccessibleName(cardName(face));
        card->setPicture(loadPicture(flumo::pictures::face(face), ratio_));
        // The element takes its size from its picture.
        if (!card->picture().isNull())
            card->resize(card->picture().deviceIndependentSize().toSize() + kEdges);
    }
    return card;
}

const QPixmap &CardFaces::face(int face) const
{
    return card(face)->picture();
}

QSize CardFaces::cardSize(int face) const
{
    return card(face)->size();
}
