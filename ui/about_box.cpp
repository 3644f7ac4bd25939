#include "about_box.h"

#include "card_picture.h"
#include "frame_placement.h"
#include "look.h"
#include "message_box.h"
#include "picture_loader.h"
#include "picture_paths.h"
#include "system_info.h"
#include "taskbar.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

QString versionLine(int major, int minor, int patch)
{
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(patch);
}

namespace {

QPushButton *addButton(QWidget *box, const QString &name, const QRect &rect, const QString &text)
{
    auto *button = new QPushButton(text, box);
    button->setObjectName(name);
    button->setGeometry(rect);
    // Return and Enter press the focused button as Space does, as in every dialog of the desktop;
    // the box is a plain window, where a button does not take them by itself.
    button->setAutoDefault(true);
    return button;
}

} // namespace

AboutBox::AboutBox(std::unique_ptr<SystemInfoPlatform> platform, const QWidget *centreOver)
    : QWidget(nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      platform_(std::move(platform))
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About FLUMO"));
    setWindowIcon(QIcon(flumo::pictures::aboutIcon()));
    setFont(look::gameFont(8.25));
    setFixedSize(396, 300);

    const qreal ratio = pictureRatio();
    auto *logo = new CardPicture(this);
    logo->setObjectName(QStringLiteral("picIcon"));
    logo->setBackground(look::kLightGrey);
    logo->setSunkenBorder(true);
    logo->setPicture(loadPicture(flumo::pictures::aboutLogo(), ratio));
    logo->setAccessibleName(QStringLiteral("FLUMO card game logo"));
    // Sized to its picture: the logo inside the sunken edge.
    const QSize logoSize = logo->picture().isNull()
        ? QSize(197, 122)
        : logo->picture().deviceIndependentSize().toSize();
    logo->setGeometry(
        QRect(QPoint(100, 12), logoSize + QSize(2 * look::kSunkenEdge, 2 * look::kSunkenEdge)));

    QLabel *copyright = look::addLabel(this, QStringLiteral("Label1"), {20, 160, 321, 20},
                                       QStringLiteral("Copyright (C) 2026 The FLUMO developers"),
                                       Qt::AlignLeft, look::Border::None);
    QLabel *version = look::addLabel(this, QStringLiteral("lblVersion"), {180, 188, 193, 15},
                                     QStringLiteral("Version"), Qt::AlignLeft, look::Border::None);
    // The etched separator: a grey line with a white one a pixel below and to the right.
    look::addLine(this, QStringLiteral("Line1_1"), {15, 206, 363, 1}, QColor(128, 128, 128));
    look::addLine(this, QStringLiteral("Line1_0"), {16, 207, 362, 2}, Qt::white);
    QLabel *disclaimer = look::addLabel(this, QStringLiteral("lblDisclaimer"), {17, 219, 258, 55},
                                        QStringLiteral("Warning: ... All Rights Reserved"),
                                        Qt::AlignLeft, look::Border::None);
    disclaimer->setWordWrap(true);
    copyright->setAccessibleDescription(QStringLiteral("Copyright notice"));
    version->setAccessibleDescription(QStringLiteral("Version of the program"));
    disclaimer->setAccessibleDescription(QStringLiteral("Disclaimer"));
    for (QLabel *text : {copyright, version, disclaimer}) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        text->setPalette(palette);
    }

    // Created in tab order: OK first, so that it has the focus when the box opens.
    QPushButton *ok =
        addButton(this, QStringLiteral("cmdOK"), {283, 219, 98, 23}, QStringLiteral("OK"));
    QPushButton *sysInfo = addButton(this, QStringLiteral("cmdSysInfo"), {284, 249, 97, 23},
                                     QStringLiteral("&System Info..."));
    setFocusProxy(ok);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the box, as it closes a dialog on every desktop.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
    connect(sysInfo, &QPushButton::clicked, this, &AboutBox::StartSysInfo);

    // The box's load.
    version->setText(versionLine(FLUMO_VERSION_MAJOR, FLUMO_VERSION_MINOR, FLUMO_VERSION_PATCH));
    version->setAccessibleName(version->text());

    if (centreOver) {
        QPointer<const QWidget> table(centreOver);
        centreFrame(
            this, [this, table] { return table ? table->frameGeometry() : frameGeometry(); },
            centreOver);
    }
}

AboutBox::~AboutBox() = default;

void AboutBox::StartSysInfo()
{
    if (!startSystemInformation(*platform_))
        showGameMessage(this, QStringLiteral("System Information Is Unavailable At This Time"));
}

void AboutBox::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        keepOutOfTaskbar(this);
    QWidget::showEvent(event);
}
