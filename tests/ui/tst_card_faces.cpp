// The card-face library: 52 faces in face order, each decoded once and lent without copying.
#include "card_faces.h"
#include "card_names.h"
#include "card_picture.h"

#include <QTest>

class TestCardFaces : public QObject {
    Q_OBJECT

private slots:
    void library_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("pictureRatio");
        QTest::newRow("ordinary screen") << 1.0 << 1.0;
        // Between 100 % and 200 % the sharper pictures come scaled to the screen's own pixels.
        QTest::newRow("125 % screen") << 1.25 << 1.25;
        QTest::newRow("150 % screen") << 1.5 << 1.5;
        QTest::newRow("175 % screen") << 1.75 << 1.75;
        QTest::newRow("double-density screen") << 2.0 << 2.0;
    }

    // Whatever the screen, every CARD keeps the same logical size and its face sits inside the
    // sunken edge; on a denser screen the face has as many more pixels as the screen.
    void library()
    {
        QFETCH(qreal, ratio);
        QFETCH(qreal, pictureRatio);
        CardFaces faces(ratio);
        QCOMPARE(faces.objectName(), QStringLiteral("ZCARDS"));
        QVERIFY(!faces.isVisible());
        for (int i = 0; i < CardFaces::kFaces; ++i) {
            CardPicture *card = faces.card(i);
            QCOMPARE(card->objectName(), QStringLiteral("CARD_%1").arg(i));
            QCOMPARE(card->size(), QSize(76, 100));
            QVERIFY(card->hasSunkenBorder());
            QCOMPARE(card->accessibleName(), cardName(i));
            const QPixmap &face = faces.face(i);
            QVERIFY(!face.isNull());
            QCOMPARE(face.devicePixelRatio(), pictureRatio);
            QCOMPARE(face.deviceIndependentSize().toSize(), QSize(72, 96));
            QCOMPARE(face.size(), QSize(72, 96) * pictureRatio);
            QCOMPARE(faces.cardSize(i), QSize(76, 100));
        }
    }

    // Lending shares the decoded face: every loan is the same pixmap as the library's own.
    void facesAreSharedNotCopied()
    {
        CardFaces faces(1.0);
        for (int i = 0; i < CardFaces::kFaces; ++i) {
            const QPixmap lent = faces.face(i);
            QCOMPARE(lent.cacheKey(), faces.card(i)->picture().cacheKey());
        }
    }

    // Each CARD shows its own picture: no two faces are the same image.
    void everyFaceIsItsOwnPicture()
    {
        CardFaces faces(1.0);
        QList<QImage> images;
        for (int i = 0; i < CardFaces::kFaces; ++i)
            images << faces.face(i).toImage();
        for (int a = 0; a < CardFaces::kFaces; ++a) {
            for (int b = a + 1; b < CardFaces::kFaces; ++b)
                QVERIFY2(images[a] != images[b],
                         qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
        }
    }
};

QTEST_MAIN(TestCardFaces)
#include "tst_card_faces.moc"
