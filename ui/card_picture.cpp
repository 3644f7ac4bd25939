#include "card_picture.h"

#include "look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A picture element as the screen reader sees it: a plain element whose name is its description;
// one that the player can click also offers the press action, with the key that does the same.
class CardPictureAccessible : public QAccessibleWidget {
public:
    explicit CardPictureAccessible(CardPicture *picture) : QAccessibleWidget(picture) { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return picture()->description();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (!picture()->actionKey().isEmpty())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            picture()->press();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction() && !picture()->actionKey().isEmpty())
            return {picture()->actionKey()};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    CardPicture *picture() const { return static_cast<CardPicture *>(widget()); }
};

QAccessibleInterface *cardPictureAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("CardPicture") && object && object->isWidgetType())
        return new CardPictureAccessible(static_cast<CardPicture *>(object));
    return nullptr;
}

} // namespace

CardPicture::CardPicture(QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(cardPictureAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // Every pixel is painted below, so the window system need not clear the element first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CardPicture::setPicture(const QPixmap &picture)
{
    // A column closing up sets many slots to the picture they already show (mostly none): the
    // shared pixmap's key spares those slots a repaint. Null pixmaps all have the key 0.
    if (picture_.cacheKey() == picture.cacheKey())
        return;
    picture_ = picture;
    update();
}

void CardPicture::setDescription(Description description)
{
    description_ = std::move(description);
    descriptionChanged();
}

void CardPicture::descriptionChanged()
{
    // The toolkit passes the news on only while a screen reader listens, but would look up the
    // element's accessibility interface first all the same.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void CardPicture::press()
{
    // A screen reader may still find an element that the table has taken away.
    if (actionKey_.isEmpty() || !isVisible())
        return;
    emit clicked();
}

void CardPicture::setSunkenBorder(bool sunken)
{
    if (sunken_ == sunken)
        return;
    sunken_ = sunken;
    update();
}

void CardPicture::setBackground(const QColor &colour)
{
    background_ = colour;
    update();
}

void CardPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter, rect());
}

void CardPicture::paintPicture(QPainter &painter, const QRect &area) const
{
    const int inset = sunken_ ? look::kSunkenEdge : 0;
    const QRect inside = area.adjusted(inset, inset, -inset, -inset);
    if (picture_.isNull() || picture_.hasAlphaChannel()) {
        painter.fillRect(inside, background_);
        if (!picture_.isNull())
            painter.drawPixmap(inside.topLeft(), picture_);
    } else {
        // An opaque picture covers its part of the element: only the strips to its right and
        // below it need the background, which spares every click a second pass over the card.
        const QRect covered = QRect(inside.topLeft(), picture_.deviceIndependentSize().toSize());
        painter.drawPixmap(covered.topLeft(), picture_);
        const int right = inside.right() - covered.right();
        const int below = inside.bottom() - covered.bottom();
        if (right > 0)
            painter.fillRect(covered.right() + 1, inside.top(), right, inside.height(),
                             background_);
        if (below > 0)
            painter.fillRect(inside.left(), covered.bottom() + 1, inside.width(), below,
                             background_);
    }
    if (sunken_)
        look::drawSunkenEdge(painter, area);
}

void CardPicture::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void CardPicture::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void CardPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The toolkit treats the second press of a double-click as a press unless told otherwise.
    pressed_ = false;
    event->accept();
}
