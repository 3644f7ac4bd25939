#pragma once

#include "card_table.h"
#include "recording_display.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// A card in a failure message as a table line writes it: "Th", or "-" for no card.
inline void PrintTo(Card card, std::ostream *out)
{
    *out << cardText(card);
}

// A table with a recording display, a scripted random source and a fixed clock. A test lays the
// table out from its line ("blue=7h/8c5d/-/-/- left=6s ...", see table_notation.cpp), plays, then
// reads single fields of the table's line back; a failing test prints the line of the table.
class TableTest : public ::testing::Test {
protected:
    RecordingDisplay display;
    ScriptedRandom random;
    FixedTimeOfDay clock;
    CardTable table {display, random, clock};

    // Lays the table out from its line; a fault in the line fails the test.
    void setUp(std::string_view line)
    {
        const std::optional<NotationError> error = table.setUp(line);
        ASSERT_FALSE(error) << "at " << error->position << ": " << error->reason << "\n  " << line;
    }

    // One field of the table's line: field("left") is "6s7h" for a left pile of those two cards.
    std::string field(std::string_view name) const { return notationField(table.notation(), name); }

    static std::string notationField(const std::string &line, std::string_view name)
    {
        const std::string key = " " + std::string(name) + "=";
        const std::string padded = " " + line;
        const std::size_t at = padded.find(key);
        if (at == std::string::npos)
            return "(no field " + std::string(name) + ")";
        const std::size_t start = at + key.size();
        return padded.substr(start, padded.find(' ', start) - start);
    }

    // A card from its text: card("Th") is the ten of hearts.
    static Card card(std::string_view text)
    {
        CardTable scratch(nullDisplay(), nullRandom(), nullClock());
        const std::string line = "reddeck=" + std::string(text);
        EXPECT_FALSE(scratch.setUp(line)) << "not a card: " << text;
        return scratch.RedDeck().top();
    }

    void TearDown() override
    {
        if (HasFailure())
            std::cout << "  the table: " << table.notation() << "\n";
    }

private:
    static RecordingDisplay &nullDisplay()
    {
        static RecordingDisplay d;
        return d;
    }
    static ScriptedRandom &nullRandom()
    {
        static ScriptedRandom r;
        return r;
    }
    static FixedTimeOfDay &nullClock()
    {
        static FixedTimeOfDay c;
        return c;
    }
};
