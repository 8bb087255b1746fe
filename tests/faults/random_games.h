// Saved games drawn at random from the positions a game can reach, hostile bytes, and what a file holds.
#pragma once

#include <windows.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "program_run.h"

namespace faults_test {

using app_test::SavedGame;
using app_test::SavedRow;

// Black and white markers of a guess against a secret, counted as a person counts them.
SavedRow scored(const std::vector<WORD>& guess, const std::vector<WORD>& secret);

// 6 colours, 4 holes, the secret red, blue, pink, white with two rows scored.
SavedGame twoScoredRows();

// A game in progress of these rules with `validated` rows scored and none of them a win: a
// secret (without repeats when asked and possible), then guesses that miss it. A single colour
// leaves no guess that misses: such a game has no validated row.
SavedGame randomGame(std::mt19937& random, WORD colours, WORD holes, WORD validated, int noDuplicates);

// Bytes of every kind: noise, cut or damaged saved games, valid ones with a field changed.
std::string hostileBytes(std::mt19937& random);

// The game that bytes of a saved game file hold when the program can honour them: 1 to 9
// colours, 1 to 5 holes in every record, 10 rows, a current row below them, pegs below the colour
// count and no score above the holes. Bytes past the game's end are never read.
std::optional<SavedGame> storedGameOf(const std::string& bytes);

// "6 colours, 4 holes, 3 rows": for messages.
std::string describe(const SavedGame& game);

}  // namespace faults_test
