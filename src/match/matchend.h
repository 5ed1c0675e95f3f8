// The end of a match: naming the winner and showing the result picture, and
// the end rules that are not the race's or the pits': the time limit of the
// slaughter and both bikes destroyed.
#pragma once
#include <cstdint>

struct Game;

// Ends the match with `winner` (0 or 1, 2 for no winner): the result
// picture is built and the screen mode becomes "loppu". Only the first end
// in a frame counts; once the match is over this does nothing.
void endmatch(Game& g, int32_t winner);
// "teurastus": the match ends as a draw on points once its time is up.
void timelimit(Game& g);
// Both bikes destroyed and at rest: the match ends as a draw.
void bothdestroyed(Game& g);
