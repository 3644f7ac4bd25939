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

} // namespace

CardFaces::CardFaces(qreal ratio)
{
    setObjectName(QStringLiteral("ZCARDS"));
    for (int i = 0; i < kFaces; ++i) {
        auto *card = new CardPicture(this);
        card->setObjectName(QStringLiteral("CARD_%1").arg(i));
        card->setAccessibleName(cardName(i));
        card->setSunkenBorder(true);
        card->setPicture(loadPicture(flumo::pictures::face(i), ratio));
        // The element takes its size from its picture; without one it keeps a face's size.
        const QSize face =
            card->picture().isNull() ? kFaceSize : card->picture().deviceIndependentSize().toSize();
        card->resize(face + QSize(2 * look::kSunkenEdge, 2 * look::kSunkenEdge));
        cards_[static_cast<std::size_t>(i)] = card;
    }
}

CardPicture *CardFaces::card(int face) const
{
    assert(face >= 0 && face < kFaces && "the library holds faces 0..51");
    return cards_[static_cast<std::size_t>(face)];
}

const QPixmap &CardFaces::face(int face) const
{
    return card(face)->picture();
}

QSize CardFaces::cardSize(int face) const
{
    return card(face)->size();
}
