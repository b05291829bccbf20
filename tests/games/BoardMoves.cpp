/*
 * Helpers shared by the arrange and fairness tests: one puts a word into a unit, adding a made-up
 * dictionary entry first when the word's key is unknown; the other places the arrange board's
 * tiles in spelling order and clicks one so the board judges the row.
 */
#include "BoardMoves.h"

#include "core/ModulePubFunc.h"
#include "games/UC_PPK2.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUnit.h"
#include "model/ModuleDB2.h"

#include <QLabel>
#include <QTest>

#include <vector>

bool AddUnitWord(ClassUnit& unit, const QString& spelling) {
    const QString key = ModulePubFunc::WordKey(spelling);
    // The dictionary is keyed by WordKey, so a new entry stores that key as English and a made-up
    // meaning prefixed with "词：".
    if (!ModuleDB2::TheDictionary->FindWord(key)) {
        CWord word;
        word.UserEn = spelling;
        word.English = key;
        word.Chinese = QStringLiteral("词：") + spelling;
        ModuleDB2::TheDictionary->AddWord(word);
    }
    CWord* added = nullptr;
    return unit.AddWord(spelling, added, QString());
}

void LayLettersInRow(UC_PPK2& board) {
    std::vector<bool> used(static_cast<size_t>(board.LetterCount()), false);
    int left = 100;
    for (const QChar c : board.Rules().Target()) {
        // A space in the target is shown on a "_" tile, the same convention IsCorrectWord reads.
        const QString shown = c == QLatin1Char(' ') ? QStringLiteral("_") : QString(c);
        // Each tile is used at most once, so a repeated letter takes a different tile; tiles abut
        // from x 100 on the line y 300.
        for (int i = 0; i < board.LetterCount(); ++i) {
            QLabel* letter = board.Letter(i);
            if (used[static_cast<size_t>(i)] || letter->text() != shown)
                continue;
            used[static_cast<size_t>(i)] = true;
            letter->move(left, 300);
            left += letter->width();
            break;
        }
    }
    // The click is the press-and-release that ends a drag, which makes the board check the row.
    QTest::mouseClick(board.Letter(0), Qt::LeftButton, {}, QPoint(10, 10));
}
