/*
 * Builds the word dictionary from the system dictionary file and the user's dictionary file, and
 * answers lookups by spelling. NewWord makes words in fixed-size blocks. Adopt files each word
 * under its upper-cased spelling, or under its exact spelling in caseVariants when another casing
 * came first, and also in the bucket chosen by BucketIndex. LoadSysDic reads the system words,
 * merges the words of an installation copy hidden behind the user's copy, then loads the user
 * dictionary. AddUserWord appends to the user file and adopts the word at once.
 */
#include "model/ClassDBdictionary.h"

#include "core/ModuleCrpt.h"
#include "core/DataPaths.h"
#include "core/ModulePubFunc.h"
#include "core/SharedText.h"
#include "model/ModuleDB2.h"

#include <QFile>
#include <QFileInfo>
#include <QVersionNumber>

using namespace ModulePubFunc;

namespace {

const QString DictionaryMagic = QStringLiteral("@ KALMIR DIC100");
// The header lines before the first word.
constexpr qint32 MinimumLines = 6;
const QString RejectReportPath = QStringLiteral("/DEBUG/usrdic/info_usrdic.txt");

// Upper-cases c and numbers A to Z as 1 to 26. '@' gives 0 and any other character gives 1, so
// digits and Chinese characters share a number.
int LetterNumber(QChar c) {
    const int a = c.toUpper().unicode() - 'A' + 1;
    return a < 0 || a > 26 ? 1 : a;
}

} // namespace

int ClassDBdictionary::BucketIndex(const QString& word) {
    // The first and last characters of WordKey(word), found without building the key.
    qsizetype first = 0;
    qsizetype last = word.size() - 1;
    while (first <= last && IsDroppedFromKey(word.at(first)))
        ++first;
    while (last > first && IsDroppedFromKey(word.at(last)))
        --last;
    // Fewer than two kept characters means bucket 0, the same as BucketOfKey gives for a key
    // shorter than 2.
    if (last <= first)
        return 0;
    const QChar a = word.at(first);
    const QChar b = word.at(last);
    // A surrogate at either end is only half a character, so the full key is built and bucketed
    // instead.
    if (a.isSurrogate() || b.isSurrogate())
        return BucketOfKey(WordKey(word));
    // "apple" gives 10*1 + 5 = 15 and "zoo" gives 10*26 + 15 = 275; the highest is 286. Different
    // pairs can meet: "a…o" and "b…e" both give 25, so a bucket is a coarse split, not a key.
    return 10 * LetterNumber(a) + LetterNumber(b);
}

int ClassDBdictionary::BucketOfKey(const QString& k) {
    if (k.size() < 2)
        return 0;
    return 10 * LetterNumber(k.front()) + LetterNumber(k.back());
}

bool ClassDBdictionary::ReadDictionaryText(const QString& path, QString& text) {
    if (ModuleCrpt::ReadDataText(path, text))
        return true;
    // The plain source sits beside the data file with its four-character extension replaced, so
    // "stddic.dic" has "stddic.txt".
    const QString source = path.left(path.size() - 4) + QStringLiteral(".txt");
    if (!FileExists(source))
        return false;
    // The plain source replaces a damaged file; the damaged bytes are kept first.
    if (FileExists(path))
        ModuleDB2::NoteDamagedFile(LoadResult::Unreadable(path));
    ModuleCrpt::CrptFileCopy(source, path);
    // Where the copy cannot be written (a check), the source is read as it is.
    return ModuleCrpt::ReadDataText(path, text) || ModuleCrpt::ReadDataText(source, text);
}

LoadResult ClassDBdictionary::LoadSysDic() {
    // Lines are walked as views of the decoded text, and the words' fields share its buffer: a
    // dictionary is tens of thousands of lines.
    const QString& path = DataPaths::StdDicPath;
    QString decoded;
    if (!ReadDictionaryText(path, decoded))
        return LoadResult::NotRead(path);
    const LoadResult result = ReadSystemWords(std::move(decoded), path);
    // The hidden installation words and the user dictionary are read only when the system words
    // loaded. The user dictionary's outcome is kept in userDictionary and is not folded into this
    // result.
    if (result) {
        TakeHiddenSystemWords();
        LoadUsrDic();
    }
    return result;
}

bool ClassDBdictionary::ReadHiddenInstalled(const QString& relative, QString& text) {
    // The installation's copy is otherwise unseen only when the user's data lives apart from it
    // and holds its own copy of the file.
    if (!DataPaths::IsSeparate() || !QFileInfo::exists(DataPaths::UserPath + relative))
        return false;
    // Read where it lies: the usual readers find the user's copy first.
    QFile file(DataPaths::AppPath + relative);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // The raw bytes are descrambled in place, decoded and stripped of carriage returns, so lines
    // split on '\n'.
    ModuleCrpt::Scramble(bytes);
    text = ModuleCrpt::DecodeText(bytes).remove(QLatin1Char('\r'));
    return true;
}

bool ClassDBdictionary::InstalledIsNewer(const QString& installedVersion, const QString& relative) const {
    const QVersionNumber installed = QVersionNumber::fromString(installedVersion);
    const QVersionNumber own = QVersionNumber::fromString(DicVersion);
    // Versions compare numerically part by part, so 3.10 is newer than 3.2. Only when they are
    // equal does the later file modification time decide.
    if (installed != own)
        return installed > own;
    return QFileInfo(DataPaths::AppPath + relative).lastModified() >
           QFileInfo(DataPaths::UserPath + relative).lastModified();
}

void ClassDBdictionary::TakeHiddenSystemWords() {
    const QString relative = QStringLiteral("/dat/stddic.dic");
    QString text;
    ClassDBdictionary installed;
    if (!ReadHiddenInstalled(relative, text) || !installed.ReadSystemWords(text, DataPaths::AppPath + relative))
        return;
    // Words missing from this dictionary are always added; words it has are overwritten only when
    // the installation is newer. Both the main index and the case variants are walked, so each
    // spelling is compared exactly.
    const bool newer = InstalledIsNewer(installed.DicVersion, relative);
    for (const WordIndex* index : {&installed.byUpperEnglish, &installed.caseVariants}) {
        for (const CWord* word : *index) {
            CWord* own = FindExact(word->English);
            if (!own)
                AddWord(*word);
            else if (newer)
                own->CopyWord(*word);
        }
    }
}

LoadResult ClassDBdictionary::ReadSystemWords(QString decoded, const QString& path) {
    SharedText text(std::move(decoded));
    const QList<QStringView> lines = text.View().split(QLatin1Char('\n'));
    const auto lineCount = static_cast<qint32>(lines.size());
    if (lineCount < MinimumLines)
        return LoadResult::TooShort(path, lineCount, MinimumLines);
    if (CleanText(lines.at(0).toString()) != DictionaryMagic)
        return LoadResult::WrongFirstLine(path, DictionaryMagic);
    DicVersion = CleanText(lines.at(1).mid(1).toString());
    const qint32 last = lineCount - 1;
    byUpperEnglish.reserve(lineCount);
    // Each line is parsed straight into the dictionary's own word; a slot whose line is not a
    // word, or is a duplicate, is used again for the next line.
    CWord* slot = nullptr;
    for (qint32 i = 5; i <= last; ++i) {
        const QStringView line = TrimSpaces(lines.at(i));
        if (!line.isEmpty()) {
            if (!slot)
                slot = NewWord();
            slot->InitMe();
            if (slot->ParseTextFromDictFile3(line, text) && Adopt(slot))
                slot = nullptr;
        }
        // Progress is signalled every tenth line, counted against the last line index.
        if (i % 10 == 0)
            emit OnProgressLoad(i, last);
    }
    // A slot left after the last line was never adopted and is the newest allocation, so
    // ReleaseLastWord can hand it back.
    if (slot)
        ReleaseLastWord();
    // Rejected lines are dropped silently: success only means the header matched.
    return LoadResult::Success(path);
}

LoadResult ClassDBdictionary::LoadUsrDic() {
    const QString& path = DataPaths::UsrDicPath;
    QString text;
    if (!ReadDictionaryText(path, text))
        return userDictionary = LoadResult::NotRead(path);
    userDictionary = LoadResult::Success(path);
    rejectedUserLines.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString report;
    CWord word;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = TrimSpaces(lines.at(i));
        if (line.isEmpty())
            continue;
        word.InitMe();
        // Bytes that decode to no character are damage, never an explanation.
        const bool garbled = line.contains(QChar::ReplacementCharacter);
        if (garbled || !word.ParseTextFromDictFile(line)) {
            report += QStringLiteral("%1\t ERR：\t%2\r\n").arg(i + 1, 4, 10, QLatin1Char('0')).arg(line);
            const LoadResult::Fault fault{static_cast<qint32>(i + 1), line};
            if (garbled)
                userDictionary.AddFault(fault.line, QStringLiteral("含有无法识别的字节"));
            rejectedUserLines.push_back(fault);
            continue;
        }
        // A line without fields leaves the word empty; an empty word is no word.
        if (!word.English.isEmpty())
            AddWord(word);
    }
    // The report file is written only when something was rejected; otherwise an earlier report is
    // left as it was.
    if (!report.isEmpty())
        ModuleCrpt::WriteDataText(DataPaths::DataPath(RejectReportPath), report);
    // The installation's words the user's own copy lacks (a newer package's) are known too.
    if (ReadHiddenInstalled(QStringLiteral("/dat/usrdic.dic"), text)) {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            word.InitMe();
            if (!line.contains(QChar::ReplacementCharacter) && word.ParseTextFromDictFile(TrimSpaces(line)) &&
                !word.English.isEmpty())
                AddWord(word);
        }
    }
    return userDictionary;
}

bool ClassDBdictionary::LookUpWordLine(const QString& line, QString& english, QString& explanation) const {
    const QStringList parts = line.split(QLatin1Char('#'));
    english = TrimSpaces(parts.at(0));
    const QString known = Chinese(english);
    if (known.isEmpty())
        return false;
    // The line's own explanation is used only when there is exactly one '#': "apple # x" gives x,
    // while "apple" or "a # b # c" gives the dictionary's meaning. A word whose dictionary meaning
    // is empty counts as unknown.
    explanation = parts.size() == 2 ? TrimSpaces(parts.at(1)) : known;
    return true;
}

bool ClassDBdictionary::CheckWordList(const QString& text, QString& normalized, QString& unrecognized) const {
    normalized.clear();
    unrecognized.clear();
    const QStringList lines = SplitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = CleanText(lines.at(i));
        if (line.isEmpty())
            continue;
        QString english;
        QString explanation;
        if (!LookUpWordLine(line, english, explanation)) {
            unrecognized += NumberedLine(i + 1, line);
            continue;
        }
        normalized += english + QStringLiteral("  #  ") + explanation + QStringLiteral("\r\n");
    }
    // Empty input counts as all recognised: the result is true with empty normalized text.
    return unrecognized.isEmpty();
}

bool ClassDBdictionary::AddUserWord(const QString& written, const QString& chinese, const QString& transcription) {
    const QString spelling = TrimSpaces(written);
    // Refused when the spelling is not valid English or its key is already known, so the same word
    // cannot be entered twice.
    if (!IsValidEnglish(spelling) || FindWord(WordKey(spelling)))
        return false;
    QString ipa = TrimSpaces(transcription);
    // Enclosing slashes are stripped, so "/ˈæpl/" becomes "ˈæpl".
    if (ipa.startsWith(QLatin1Char('/')) && ipa.endsWith(QLatin1Char('/')))
        ipa = TrimSpaces(ipa.mid(1, ipa.size() - 2));
    // "#" separates the fields of the line; within a meaning it can only have meant ";".
    QString meaning = NormalizeChinese(CleanText(chinese));
    meaning.replace(QLatin1Char('#'), QLatin1Char(';'));
    ipa.remove(QLatin1Char('#'));
    const QString line = spelling + QStringLiteral(" # ") + meaning + QStringLiteral(" # ") + ipa;
    QString text;
    ModuleCrpt::ReadDataText(DataPaths::UsrDicPath, text);
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    // The whole file is rewritten with the new line appended; a failed write returns false and
    // nothing is added in memory.
    if (!ModuleCrpt::WriteDataText(DataPaths::UsrDicPath, text + line))
        return false;
    CWord word;
    if (word.ParseTextFromDictFile(line))
        AddWord(word);
    // Success is judged by finding the word afterwards, so a line that does not parse back returns
    // false even though it was written.
    return FindWord(WordKey(spelling)) != nullptr;
}

void ClassDBdictionary::AddWord(const CWord& word) {
    CWord* own = NewWord();
    own->CopyWord(word);
    // A refused copy is the newest slot, so it is handed back for reuse.
    if (!Adopt(own))
        ReleaseLastWord();
}

bool ClassDBdictionary::Adopt(CWord* own) {
    // operator[] makes an empty entry when the upper-cased spelling is new; that entry is filled
    // below.
    CWord*& first = byUpperEnglish[{UpperCase(own->English)}];
    // Keys that differ only in letter case share an entry; the rare later ones are kept apart.
    if (first && (first->English == own->English || caseVariants.contains({own->English})))
        return false;
    // Adding "Polish" and then "polish": the second shares POLISH but differs exactly, so it goes
    // to caseVariants; another "polish" after that is refused.
    auto& bucket = buckets[BucketIndex(own->English)];
    if (!bucket)
        bucket = std::make_unique<ClassDBsubArrWords>();
    bucket->AddWord(own);
    if (first)
        caseVariants.insert({own->English}, own);
    else
        first = own;
    return true;
}

CWord* ClassDBdictionary::NewWord() {
    // Words are allocated in blocks: a dictionary holds tens of thousands and lives all run.
    if (wordBlocks.empty() || usedInLastBlock == WordBlockSize) {
        wordBlocks.push_back(std::make_unique<CWord[]>(WordBlockSize));
        usedInLastBlock = 0;
    }
    // Blocks never move once made, so each pointer returned stays valid for the dictionary's life.
    return &wordBlocks.back()[usedInLastBlock++];
}

void ClassDBdictionary::ReleaseLastWord() {
    // Only the slot NewWord handed out last may be released, and only before it is adopted;
    // resetting it lets the next NewWord start from a fresh word.
    CWord& last = wordBlocks.back()[--usedInLastBlock];
    last = CWord();
}

CWord* ClassDBdictionary::Lookup(const WordIndex& index, const QString& key) {
    // A missing key gives nullptr.
    return index.value({key}, nullptr);
}

CWord* ClassDBdictionary::FindWord(const QString& English) const {
    // Only the main index is searched, so among spellings that differ by case, the first one
    // adopted is found.
    return Lookup(byUpperEnglish, WordKey(English));
}

CWord* ClassDBdictionary::FindExact(const QString& English) const {
    // For the exact spelling, the main entry is used if it matches; otherwise the case variants
    // are searched.
    CWord* first = Lookup(byUpperEnglish, UpperCase(English));
    if (first && first->English == English)
        return first;
    return Lookup(caseVariants, English);
}

QString ClassDBdictionary::Chinese(const QString& English) const {
    const CWord* w = FindWord(English);
    return w ? w->Chinese : QString();
}

QString ClassDBdictionary::Sound(const QString& English) const {
    const CWord* w = FindWord(English);
    return w ? w->Sound : QString();
}

bool ClassDBdictionary::SetWord(CWord*& outWord, const QString& writtenForm,
                                const QString& English, const QString& chinese) {
    // outWord is set even on failure, to nullptr. The written form is always replaced, but a blank
    // chinese keeps the current meaning.
    CWord* w = FindExact(WordKey(English));
    outWord = w;
    if (!w)
        return false;
    w->UserEn = writtenForm;
    if (!TrimSpaces(chinese).isEmpty())
        w->Chinese = chinese;
    return true;
}

bool ClassDBdictionary::AddChinese(const QString& writtenForm, const QString& chinese) {
    // Unlike AddSound, the written form must be valid English here, and the meaning is normalized
    // before it replaces the old one.
    if (!IsValidEnglish(writtenForm))
        return false;
    CWord* w = FindWord(writtenForm);
    if (!w)
        return false;
    w->Chinese = NormalizeChinese(chinese);
    return true;
}

bool ClassDBdictionary::AddSound(const QString& writtenForm, const QString& sound) {
    CWord* w = FindWord(writtenForm);
    if (!w)
        return false;
    w->Sound = sound;
    return true;
}

QString ClassDBdictionary::GetAllWordStatus() {
    QString text;
    for (int b = 0; b < BucketCount; ++b) {
        if (buckets[b])
            buckets[b]->GetAllWordStatus(text);
        // Progress is signalled for even buckets only, out of BucketCount - 1.
        if (b % 2 == 0)
            emit OnProgressSave(b, BucketCount - 1);
    }
    return text;
}

bool ClassDBdictionary::UpdateWordStatusStr(const QString& line) {
    const QStringList parts = line.split(QLatin1Char('#'));
    // The line must be exactly word#status1#status2. The word is matched by its upper-cased,
    // trimmed spelling in the main index only.
    if (parts.size() != 3)
        return false;
    CWord* w = Lookup(byUpperEnglish, UpperCase(TrimSpaces(parts.at(0))));
    if (!w)
        return false;
    w->UpdateWordStatus(LeadingNumber16(parts.at(1)), LeadingNumber16(parts.at(2)));
    return true;
}

QString ClassDBdictionary::GetAllWordDicItem() const {
    QStringList parts;
    for (const auto& bucket : buckets) {
        // Empty buckets are skipped so the joined text has no blank lines between buckets.
        if (bucket && bucket->WordNum() > 0)
            parts << bucket->GetAllWordDicItem();
    }
    return parts.join(QLatin1Char('\n'));
}

void ClassDBdictionary::ADDAllWordToList(QStringList& list) const {
    for (const auto& bucket : buckets) {
        // Words are appended bucket by bucket.
        if (bucket)
            bucket->ADDAllWordToList(list);
    }
}

qint32 ClassDBdictionary::WordCount() const {
    // Counts each adopted word once, as main entries plus case variants; refused duplicates are
    // not counted.
    return static_cast<qint32>(byUpperEnglish.size() + caseVariants.size());
}
