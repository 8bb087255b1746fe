// Drawing saved games and hostile bytes, and reading a file the way its format is written down.
#include "random_games.h"

#include <algorithm>

#include "support/le_bytes.h"

namespace faults_test {

namespace {

constexpr WORD MAX_COLOURS = 9;
constexpr WORD MOST_HOLES = 5;
constexpr WORD ROWS = 10;

std::vector<WORD> randomPegs(std::mt19937& random, WORD colours, WORD holes) {
    std::uniform_int_distribution<int> colour(0, colours - 1);
    std::vector<WORD> pegs(holes);
    for (WORD& peg : pegs) peg = static_cast<WORD>(colour(random));
    return pegs;
}

std::vector<WORD> randomSecret(std::mt19937& random, WORD colours, WORD holes, int noDuplicates) {
    if (!noDuplicates || colours < holes) return randomPegs(random, colours, holes);
    std::vector<WORD> all(colours);
    for (WORD i = 0; i < colours; ++i) all[i] = i;
    std::shuffle(all.begin(), all.end(), random);
    return {all.begin(), all.begin() + holes};
}

// A little-endian reader that says when the bytes run out.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool word(WORD* value) {
        if (bytes_.size() - at_ < 2) return false;
        *value = static_cast<WORD>(static_cast<unsigned char>(bytes_[at_]) |
                                   (static_cast<unsigned char>(bytes_[at_ + 1]) << 8));
        at_ += 2;
        return true;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

bool readRecord(Reader& in, WORD colours, WORD holes, std::vector<WORD>* pegs, WORD* misplaced, WORD* wellPlaced) {
    WORD count = 0;
    if (!in.word(&count) || count != holes) return false;
    pegs->resize(count);
    for (WORD& peg : *pegs) {
        if (!in.word(&peg) || peg >= colours) return false;
    }
    return in.word(misplaced) && in.word(wellPlaced) && *misplaced + *wellPlaced <= holes;
}

}  // namespace

SavedRow scored(const std::vector<WORD>& guess, const std::vector<WORD>& secret) {
    SavedRow row{guess, 0, 0};
    int common = 0;
    for (WORD colour = 0; colour < 64; ++colour) {
        const auto inGuess = std::count(guess.begin(), guess.end(), colour);
        const auto inSecret = std::count(secret.begin(), secret.end(), colour);
        common += static_cast<int>(std::min(inGuess, inSecret));
    }
    for (std::size_t i = 0; i < guess.size(); ++i) row.wellPlaced += guess[i] == secret[i] ? 1 : 0;
    row.misplaced = static_cast<WORD>(common - row.wellPlaced);
    return row;
}

SavedGame twoScoredRows() {
    SavedGame game;
    game.holeCount = 4;
    game.noDuplicates = 1;
    game.secret = {3, 5, 4, 0};
    game.rows = {scored({0, 1, 2, 3}, game.secret), scored({5, 3, 0, 4}, game.secret)};
    return game;
}

SavedGame randomGame(std::mt19937& random, WORD colours, WORD holes, WORD validated, int noDuplicates) {
    SavedGame game;
    game.colorCount = colours;
    game.holeCount = holes;
    game.noDuplicates = noDuplicates;
    game.secret = randomSecret(random, colours, holes, noDuplicates);
    if (colours < 2) validated = 0;
    while (game.rows.size() < validated) {
        const std::vector<WORD> guess = randomPegs(random, colours, holes);
        if (guess != game.secret) game.rows.push_back(scored(guess, game.secret));
    }
    return game;
}

std::string hostileBytes(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> kind(0, 5);
    const int chosen = kind(random);
    if (chosen == 0) {
        // Noise of any length a file of the program could have, and a little more.
        std::string noise(std::uniform_int_distribution<std::size_t>(0, 200)(random), '\0');
        for (char& c : noise) c = static_cast<char>(byte(random));
        return noise;
    }
    const WORD colours = static_cast<WORD>(std::uniform_int_distribution<int>(1, MAX_COLOURS)(random));
    const WORD holes = static_cast<WORD>(std::uniform_int_distribution<int>(1, MOST_HOLES)(random));
    const WORD rows = static_cast<WORD>(std::uniform_int_distribution<int>(0, ROWS - 1)(random));
    std::string bytes = app_test::savedGameBytes(randomGame(random, colours, holes, rows, byte(random) % 2));
    std::uniform_int_distribution<std::size_t> offset(0, bytes.size() - 1);
    switch (chosen) {
        case 1:  // cut anywhere
            bytes.resize(offset(random));
            break;
        case 2:  // a few bytes changed
            for (int i = std::uniform_int_distribution<int>(1, 4)(random); i > 0; --i)
                bytes[offset(random)] = static_cast<char>(byte(random));
            break;
        case 3:  // a word changed to a value near a limit
            testing_support::overwriteWord(bytes, offset(random) & ~std::size_t{1},
                                           static_cast<WORD>(std::uniform_int_distribution<int>(0, 12)(random) - 1));
            break;
        case 4:  // bytes taken out or put in
            if (byte(random) % 2 == 0) {
                bytes.erase(offset(random), std::uniform_int_distribution<std::size_t>(1, 4)(random));
            } else {
                bytes.insert(offset(random), std::uniform_int_distribution<std::size_t>(1, 4)(random),
                             static_cast<char>(byte(random)));
            }
            break;
        default:  // a whole game with noise after it
            for (int i = byte(random) % 16; i > 0; --i) bytes += static_cast<char>(byte(random));
            break;
    }
    return bytes;
}

std::optional<SavedGame> storedGameOf(const std::string& bytes) {
    Reader in(bytes);
    SavedGame game;
    WORD flagLow = 0, flagHigh = 0, currentRow = 0;
    if (!in.word(&game.colorCount) || !in.word(&game.holeCount) || !in.word(&game.rowCount) || !in.word(&flagLow) ||
        !in.word(&flagHigh) || !in.word(&currentRow)) {
        return std::nullopt;
    }
    game.noDuplicates = static_cast<int>(flagLow | (static_cast<DWORD>(flagHigh) << 16));
    if (game.colorCount < 1 || game.colorCount > MAX_COLOURS || game.holeCount < 1 || game.holeCount > MOST_HOLES ||
        game.rowCount != ROWS || currentRow >= ROWS) {
        return std::nullopt;
    }
    WORD misplaced = 0, wellPlaced = 0;
    if (!readRecord(in, game.colorCount, game.holeCount, &game.secret, &misplaced, &wellPlaced)) return std::nullopt;
    game.rows.resize(currentRow);
    for (SavedRow& row : game.rows) {
        if (!readRecord(in, game.colorCount, game.holeCount, &row.pegs, &row.misplaced, &row.wellPlaced))
            return std::nullopt;
    }
    return game;
}

std::string describe(const SavedGame& game) {
    return std::to_string(game.colorCount) + " colours, " + std::to_string(game.holeCount) + " holes, " +
           std::to_string(game.rows.size()) + " rows, no duplicates " + std::to_string(game.noDuplicates);
}

}  // namespace faults_test
