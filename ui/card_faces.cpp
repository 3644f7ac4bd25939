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
    for (int i = 0; i < kFaces; ++i) {
        auto *card = new CardPicture(this);
        card->setObjectName(QLatin1String("CARD_") + QString::number(i));
        card->setSunkenBorder(true);
        card->resize(kFaceSize + kEdges);
        cards_[static_cast<std::size_t>(i)] = card;
    }
}

CardPicture *CardFaces::card(int face) const
{
    assert(face >= 0 && face < kFaces && "the library holds faces 0..51");
    const auto index = static_cast<std::size_t>(face);
    CardPicture *card = cards_[index];
    // A deal shows 30 of the 52 faces: the others are decoded when a card first needs them,
    // which keeps them off the time the player waits for the first table.
    if (!decoded_[index]) {
        decoded_[index] = true;
        // Named with its picture: naming an element has the toolkit build its accessibility
        // interface at once, and the library's window is never shown to anyone who would ask.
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
