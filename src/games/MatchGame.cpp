/*
 * Deals, reveals and matches the cards of the matching game over the unit WordGame holds,
 * recording answers through RecordRight and RecordWrong.
 */
#include "games/MatchGame.h"

#include "core/RandomSource.h"
#include "model/ClassUnit.h"
#include "model/LookAlike.h"

#include <algorithm>

void MatchGame::Deal() {
    cards.clear();
    selected = -1;
    asked = nullptr;
    const qint32 words = unit ? unit->WordNum() : 0;
    for (qint32 first = 0; first < words; first += WordsPerDeal) {
        // Example: 14 words deal groups of 12 and 2; the second group shuffles 4 values, where q 0
        // and 1 are the pictures of words 12 and 13, and q 2 and 3 their spellings. Cards never
        // mix across groups.
        const qint32 m = std::min<qint32>(WordsPerDeal, words - first);
        std::vector<qint32> order(static_cast<size_t>(2 * m));
        RandomSource::Instance().RandomPermutation(order);
        for (qint32 q : order)
            cards.push_back(q >= m ? Card{first + q - m, true} : Card{first + q, false});
    }
}

int MatchGame::RevealNext() {
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].state == State::Waiting) {
            cards[i].state = State::Shown;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int MatchGame::SlotOf(int card) const {
    // Example: with cards 0 and 2 removed, card 3 takes slot 1.
    return static_cast<int>(std::count_if(cards.begin(), cards.begin() + card,
                                          [](const Card& c) { return c.state != State::Removed; }));
}

bool MatchGame::Match(const Card& a, const Card& b) {
    if (a.word == b.word)
        return true;
    // Two pictures or two spellings of different words never pair; only mixed kinds go to the
    // likeness check.
    if (a.english == b.english)
        return false;
    return Looks().Alike(a.word, b.word);
}

MatchGame::Pick MatchGame::Choose(int card) {
    // A second click on the selected card drops the selection and records nothing.
    if (card == selected) {
        selected = -1;
        return Pick::Deselected;
    }
    if (selected < 0) {
        selected = card;
        unit->GetWordByID(cards[static_cast<size_t>(card)].word, asked);
        return Pick::Selected;
    }
    const int first = selected;
    // The selection is cleared whatever the outcome, so the next click starts a new pair.
    selected = -1;
    const Card& a = cards[static_cast<size_t>(first)];
    const Card& b = cards[static_cast<size_t>(card)];
    if (!Match(a, b)) {
        RecordWrong();
        return Pick::Mismatch;
    }
    // The pair counts for the word of its picture, so alike words are each counted once.
    unit->GetWordByID(a.english ? b.word : a.word, asked);
    cards[static_cast<size_t>(first)].state = State::Removed;
    cards[static_cast<size_t>(card)].state = State::Removed;
    RecordRight();
    const bool empty = std::all_of(cards.begin(), cards.end(), [](const Card& c) { return c.state == State::Removed; });
    return empty ? Pick::Cleared : Pick::Pair;
}
