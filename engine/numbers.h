#pragma once

#include <string>

// A number with a blank in the place of its sign, as the level label and the round-end messages
// show it: " 7", "-3".
std::string signedNumber(int value);

// A number as plain digits, as the pile counters and the totals show it: "7".
std::string plainNumber(int value);

// The level label: the level, a blank, then the computer's interval, both signed: " 7  800".
std::string levelCaption(int level, int interval);
