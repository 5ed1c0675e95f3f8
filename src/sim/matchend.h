// The end rules of a match that are not the race's or the pits': the time
// limit of the slaughter and both bikes destroyed.
#pragma once

struct Game;

// "teurastus": the match ends as a draw on points once its time is up.
void timelimit(Game& g);
// Both bikes destroyed and at rest: the match ends as a draw.
void bothdestroyed(Game& g);
