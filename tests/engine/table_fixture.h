#pragma once

#include "card_table.h"
#include "recording_display.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

// A table with a recording display, a scripted random source and a fixed clock, and helpers
// that lay out cards compactly: fillSlots(Side::Blue, "7 8 0 13 1") puts those values into the
// player's slots 0, 1, 2, ... (suit "1", hearts, unless given as value/suit, "7/3").
class TableTest : public ::testing::Test {
protected:
    RecordingDisplay display;
    ScriptedRandom random;
    FixedTimeOfDay clock;
    CardTable table {display, random, clock};

    // An empty dealt-looking table: every cell "0", no cards anywhere, counters 0.
    void clearTable()
    {
        for (int i = 0; i < CardTable::kCells; ++i) {
            table.RedDeck[i] = "0";
            table.BlueDeck[i] = "0";
            table.BlueLayout[i] = "0";
            table.RedLayout[i] = "0";
            table.BlueLayoutSuit[i] = "0";
            table.RedLayoutSuit[i] = "0";
        }
    }

    std::array<TextCell, CardTable::kCells> &values(Side side)
    {
        return side == Side::Red ? table.RedLayout : table.BlueLayout;
    }
    std::array<TextCell, CardTable::kCells> &suits(Side side)
    {
        return side == Side::Red ? table.RedLayoutSuit : table.BlueLayoutSuit;
    }

    void fillSlots(Side side, const std::string &cards, int firstSlot = 0)
    {
        std::istringstream in(cards);
        std::string card;
        for (int slot = firstSlot; in >> card; ++slot) {
            const auto slash = card.find('/');
            values(side)[slot] = card.substr(0, slash);
            suits(side)[slot] =
                slash == std::string::npos ? (card == "0" ? "0" : "1") : card.substr(slash + 1);
        }
    }

    std::string slots(Side side, int first = 0, int count = 15)
    {
        std::string out;
        for (int slot = first; slot < first + count; ++slot) {
            if (slot > first)
                out += ' ';
            out += values(side)[slot].view();
        }
        return out;
    }

    // The draw pile from cell 0, values only: "5 9 12".
    void fillDeck(Side side, const std::string &cards)
    {
        auto &deck = side == Side::Red ? table.RedDeck : table.BlueDeck;
        auto &deckSuit = side == Side::Red ? table.RedDeckSuit : table.BlueDeckSuit;
        std::istringstream in(cards);
        int value = 0;
        for (int cell = 0; in >> value; ++cell) {
            deck[cell] = TextCell::number(value);
            deckSuit[cell] = 2;
        }
    }

    // Puts cards on a centre pile, oldest first, as if they had been played: the newest is on top.
    void fillPile(Pile pile, std::initializer_list<int> cards, CardTable::Int16 suit = 0)
    {
        auto &stack = pile == Pile::Left ? table.LeftStack : table.RightStack;
        auto &stackSuit = pile == Pile::Left ? table.LeftStackSuit : table.RightStackSuit;
        int cell = 0;
        for (int value : cards) {
            stack[cell] = static_cast<CardTable::Int16>(value);
            stackSuit[cell] = suit;
            ++cell;
        }
        auto &card = pile == Pile::Left ? table.LeftCard : table.RightCard;
        auto &cardSuit = pile == Pile::Left ? table.LeftSuit : table.RightSuit;
        card = cell == 0 ? 0 : stack[cell - 1];
        cardSuit = cell == 0 ? 0 : suit;
    }

    // The suits of the slots, as fillSlots takes them: "1 3 0".
    std::string slotSuits(Side side, int first = 0, int count = 15)
    {
        std::string out;
        for (int slot = first; slot < first + count; ++slot) {
            if (slot > first)
                out += ' ';
            out += suits(side)[slot].view();
        }
        return out;
    }

    // The draw pile from cell 0 up to its last card, values only: "5 9"; "" when it is empty.
    std::string deck(Side side)
    {
        const auto &cells = side == Side::Red ? table.RedDeck : table.BlueDeck;
        int last = 51;
        while (last >= 0 && cellValue(cells[last]) == 0)
            --last;
        std::string out;
        for (int cell = 0; cell <= last; ++cell)
            out += (cell > 0 ? " " : "") + std::string(cells[cell].view());
        return out;
    }

    // A pile's history from cell 0 up to its last recorded card, value/suit: "6/1 9/1 2/0".
    std::string pileHistory(Pile pile)
    {
        const auto &stack = pile == Pile::Left ? table.LeftStack : table.RightStack;
        const auto &stackSuit = pile == Pile::Left ? table.LeftStackSuit : table.RightStackSuit;
        int last = CardTable::kCells - 1;
        while (last >= 0 && stack[last] == 0)
            --last;
        std::string out;
        for (int cell = 0; cell <= last; ++cell) {
            out += cell > 0 ? " " : "";
            out += std::to_string(stack[cell]) + "/" + std::to_string(stackSuit[cell]);
        }
        return out;
    }
};
