#pragma once

#include "games/WordGame.h"

#include <vector>

// The rules of card matching (mode 2): every word dealt twice, as a picture and as its spelling,
// in groups of up to twelve words shuffled into 24 slots each; pairs leave the board and the
// cards behind them close up; a mismatch charges the word of the card chosen first. A picture
// and a spelling of two words that show the same meaning or picture are a pair as well: the
// child cannot tell which of them is meant.
class MatchGame : public WordGame {
public:
    static constexpr int WordsPerDeal = 12;
    static constexpr int Columns = 4;

    enum class State { Waiting, Shown, Removed };
    struct Card {
        qint32 word; // index in the unit
        bool english;
        State state = State::Waiting;
    };
    enum class Pick { Selected, Deselected, Mismatch, Pair, Cleared };

    // Deals the unit's words; the cards wait to be revealed one by one.
    void Deal();
    const std::vector<Card>& Cards() const { return cards; }
    // Reveals the first waiting card; -1 when none waits.
    int RevealNext();
    // The slot each card takes: the number of cards before it that are still on the board or
    // waiting.
    int SlotOf(int card) const;
    int Selected() const { return selected; }
    // A click on a card: what it did. Cleared is the pair that emptied the board.
    Pick Choose(int card);

private:
    bool Match(const Card& a, const Card& b);

    std::vector<Card> cards;
    int selected = -1;
};
