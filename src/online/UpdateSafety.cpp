/*
 * Decides whether the new dictionaries and word bank of an update would lose something in use.
 * Harms loads a word bank from each side, and when any of the three files changed it checks every
 * word key of both banks and of the status files: a key that the dictionaries knew before and no
 * longer know is a harm. Lost unit scores are checked in every case. StatusKeys gathers the keys
 * from the WordStatus files of the given folders.
 */
#include "online/UpdateSafety.h"

#include "core/ModuleCrpt.h"
#include "model/CWordBank.h"
#include "model/ClassDBdictionary.h"
#include "model/WordBankMerge.h"
#include "online/DownloadedFile.h"

#include <QDir>

#include <memory>

namespace UpdateSafety {

const QString SystemDictionary = QStringLiteral("dat/stddic.dic");
const QString UserDictionary = QStringLiteral("dat/usrdic.dic");
const QString WordBank = QStringLiteral("usrdat/wordbank.cik");

namespace {

// The words both dictionaries of one side know.
class Known {
public:
    explicit Known(const QMap<QString, QByteArray>& files)
        : user(DownloadedFile::UserDictionaryKeys(files.value(UserDictionary))) {
        DownloadedFile::ReadSystemDictionary(files.value(SystemDictionary), system);
    }
    // A key counts as known when either dictionary has it.
    bool Has(const QString& key) const { return user.contains(key) || system.FindWord(key); }

private:
    ClassDBdictionary system;
    QSet<QString> user;
};

std::unique_ptr<CWordBank> BankOf(const QByteArray& bytes) {
    auto bank = std::make_unique<CWordBank>();
    QStringList lines;
    // Bytes that cannot be read give an empty bank rather than a failure.
    if (ModuleCrpt::DataLinesOf(bytes, false, lines))
        bank->LoadSeriesLines(lines, QString());
    return bank;
}

} // namespace

QStringList Harms(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after,
                  const QSet<QString>& statusKeys) {
    QStringList harms;
    const std::unique_ptr<CWordBank> bankBefore = BankOf(before.value(WordBank));
    const std::unique_ptr<CWordBank> bankAfter = BankOf(after.value(WordBank));
    // When all three files are byte-identical no word can be lost, and the dictionaries are not
    // read.
    if (before.value(SystemDictionary) != after.value(SystemDictionary) ||
        before.value(UserDictionary) != after.value(UserDictionary) ||
        before.value(WordBank) != after.value(WordBank)) {
        const Known known(before);
        const Known still(after);
        QStringList lost;
        for (const QString& key :
             WordBankMerge::WordKeys(*bankBefore) + WordBankMerge::WordKeys(*bankAfter) + statusKeys) {
            if (known.Has(key) && !still.Has(key))
                lost << key;
        }
        // Sorted so the harms come out in a stable order.
        lost.sort();
        for (const QString& key : lost)
            harms << QStringLiteral("the word %1, which the courses or a learner use, would be lost").arg(key);
    }
    // Outside the word check, so the scores are compared even when the files are unchanged.
    for (const QString& unit : WordBankMerge::LostScores(*bankBefore, *bankAfter))
        harms << QStringLiteral("the scores of %1 would be lost").arg(unit);
    return harms;
}

QSet<QString> StatusKeys(const QStringList& folders) {
    QSet<QString> keys;
    for (const QString& folder : folders) {
        const QDir usrdat(folder + QStringLiteral("/usrdat"));
        for (const QString& name : usrdat.entryList({QStringLiteral("WordStatus-*.wst")}, QDir::Files)) {
            QStringList lines;
            ModuleCrpt::ReadDataLines(usrdat.filePath(name), lines);
            // The first line is skipped; the key is the trimmed text before the first "#", so
            // "apple # 3" gives "apple", and a blank key is ignored.
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QString key = lines.at(i).section(QLatin1Char('#'), 0, 0).trimmed();
                if (!key.isEmpty())
                    keys.insert(key);
            }
        }
    }
    return keys;
}

} // namespace UpdateSafety
