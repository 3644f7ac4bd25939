// The names a screen reader gives the cards and the places on the table.
#include "card_names.h"

#include <QTest>

// Checks the wording a screen reader reads out. Faces are numbered suit by suit, 13 to a suit, in
// the order diamonds, hearts, clubs, spades, and each suit runs from two up to ace.
class TestCardNames : public QObject {
    Q_OBJECT

private slots:
    void cardName_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("name");
        QTest::newRow("first face") << 0 << "two of diamonds";
        QTest::newRow("ten") << 8 << "ten of diamonds";
        QTest::newRow("first court card") << 9 << "jack of diamonds";
        QTest::newRow("ace ends its suit") << 12 << "ace of diamonds";
        QTest::newRow("hearts begin") << 13 << "two of hearts";
        // 18 is 13 + 5: the sixth card of hearts, counted from the two, is the seven.
        QTest::newRow("seven of hearts") << 18 << "seven of hearts";
        QTest::newRow("clubs begin") << 26 << "two of clubs";
        // 36 is 26 + 10, and the eleventh card of a suit is the queen.
        QTest::newRow("queen of clubs") << 36 << "queen of clubs";
        QTest::newRow("last king") << 50 << "king of spades";
        QTest::newRow("last face") << 51 << "ace of spades";
        // Numbers just outside 0 to 51 must give an empty name and not read beyond the names.
        QTest::newRow("no card") << -1 << "";
        QTest::newRow("beyond the deck") << 52 << "";
    }

    void cardName()
    {
        QFETCH(int, face);
        QFETCH(QString, name);
        QCOMPARE(::cardName(face), name);
    }

    void namesAreDistinct()
    {
        // A set drops duplicates, so two faces with the same name would leave fewer than 52
        // entries.
        QSet<QString> names;
        for (int face = 0; face < 52; ++face)
            names.insert(::cardName(face));
        QCOMPARE(names.size(), 52);
    }

    void tableauDescription_data()
    {
        QTest::addColumn<bool>("computer");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("description");
        // Columns count from 0 in the code but from 1 in the text, so 2 is read as column 3. Depth
        // 0 is the front card and is not mentioned.
        QTest::newRow("player's front card")
            << false << 2 << 0 << 18 << "Your column 3: seven of hearts";
        QTest::newRow("computer's front card")
            << true << 0 << 0 << 49 << "Computer's column 1: queen of spades";
        // Depth is read out unchanged: 4 becomes covered card 4, while column 4 becomes column 5.
        QTest::newRow("covered card")
            << true << 4 << 4 << 12 << "Computer's column 5, covered card 4: ace of diamonds";
        // The cast makes the value match the int column, since Qt Test checks the type of each
        // value in a row.
        QTest::newRow("empty front slot")
            << false << 1 << 0 << int(kNoFace) << "Your column 2: empty";
        QTest::newRow("empty covered slot")
            << false << 3 << 2 << int(kNoFace) << "Your column 4, covered card 2: empty";
    }

    void tableauDescription()
    {
        QFETCH(bool, computer);
        QFETCH(int, column);
        QFETCH(int, depth);
        QFETCH(int, face);
        QFETCH(QString, description);
        // Red is the computer's side and Blue the player's.
        QCOMPARE(::tableauDescription(computer ? Side::Red : Side::Blue, column, depth, face),
                 description);
    }

    void pileDescription_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("description");
        QTest::newRow("left with a card") << true << 49 << "Left pile: queen of spades";
        QTest::newRow("left empty") << true << int(kNoFace) << "Left pile: empty";
        QTest::newRow("right with a card") << false << 0 << "Right pile: two of diamonds";
        QTest::newRow("right empty") << false << int(kNoFace) << "Right pile: empty";
    }

    void pileDescription()
    {
        QFETCH(bool, left);
        QFETCH(int, face);
        QFETCH(QString, description);
        // As in the other slots, :: reaches the function that the slot's own name hides.
        QCOMPARE(::pileDescription(left ? Pile::Left : Pile::Right, face), description);
    }
};

QTEST_MAIN(TestCardNames)
#include "tst_card_names.moc"
