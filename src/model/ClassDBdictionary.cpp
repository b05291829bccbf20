#include "model/ClassDBdictionary.h"

#include "core/ModuleCrpt.h"
#include "core/ModuleDB2.h"
#include "core/ModulePubFunc.h"

using namespace ModulePubFunc;

namespace {

const QString DictionaryMagic = QStringLiteral("@ KALMIR DIC100");
const QString RejectReportPath = QStringLiteral("/DEBUG/usrdic/info_usrdic.txt");

int LetterNumber(QChar c) {
    const int a = c.toUpper().unicode() - 'A' + 1;
    return a < 0 || a > 26 ? 1 : a;
}

} // namespace

int ClassDBdictionary::BucketIndex(const QString& word) {
    const QString k = WordKey(word);
    if (k.size() < 2)
        return 0;
    return 10 * LetterNumber(k.front()) + LetterNumber(k.back());
}

bool ClassDBdictionary::ReadDictionaryLines(const QString& path, QStringList& lines) {
    if (ModuleCrpt::ReadDataLines(path, lines))
        return true;
    const QString source = path.left(path.size() - 4) + QStringLiteral(".txt");
    ModuleCrpt::CrptFileCopy(source, path);
    return ModuleCrpt::ReadDataLines(path, lines);
}

bool ClassDBdictionary::LoadSysDic() {
    QStringList lines;
    if (!ReadDictionaryLines(ModuleDB2::StdDicPath, lines))
        return false;
    if (lines.size() < 6 || CleanText(lines.at(0)) != DictionaryMagic)
        return false;
    DicVersion = CleanText(lines.at(1).mid(1));
    const qint32 last = static_cast<qint32>(lines.size() - 1);
    CWord word;
    for (qint32 i = 5; i <= last; ++i) {
        const QString line = TrimSpaces(lines.at(i));
        if (!line.isEmpty()) {
            word.InitMe();
            if (word.ParseTextFromDictFile3(line))
                AddWord(word);
        }
        if (i % 10 == 0)
            emit OnProgressLoad(i, last);
    }
    LoadUsrDic();
    return true;
}

bool ClassDBdictionary::LoadUsrDic() {
    QStringList lines;
    if (!ReadDictionaryLines(ModuleDB2::UsrDicPath, lines))
        return false;
    QString report;
    CWord word;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = TrimSpaces(lines.at(i));
        if (line.isEmpty())
            continue;
        word.InitMe();
        if (!word.ParseTextFromDictFile(line)) {
            report += QStringLiteral("%1\t ERR：\t%2\r\n").arg(i + 1, 4, 10, QLatin1Char('0')).arg(line);
            continue;
        }
        // A line without fields leaves the word empty; an empty word is no word.
        if (!word.English.isEmpty())
            AddWord(word);
    }
    if (!report.isEmpty())
        ModuleCrpt::WriteDataText(ModuleDB2::DataPath(RejectReportPath), report);
    return true;
}

void ClassDBdictionary::AddWord(const CWord& word) {
    if (byEnglish.contains(word.English))
        return;
    auto& bucket = buckets[BucketIndex(word.English)];
    if (!bucket)
        bucket = std::make_unique<ClassDBsubArrWords>();
    CWord* own = bucket->AddWord(word);
    byEnglish.insert(own->English, own);
    const QString upper = own->English.toUpper();
    if (!byUpperEnglish.contains(upper))
        byUpperEnglish.insert(upper, own);
}

CWord* ClassDBdictionary::FindWord(const QString& English) const {
    return byUpperEnglish.value(WordKey(English), nullptr);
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
    CWord* w = byEnglish.value(WordKey(English), nullptr);
    outWord = w;
    if (!w)
        return false;
    w->UserEn = writtenForm;
    if (!TrimSpaces(chinese).isEmpty())
        w->Chinese = chinese;
    return true;
}

bool ClassDBdictionary::AddChinese(const QString& writtenForm, const QString& chinese) {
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
        if (buckets[b]) {
            const QString part = buckets[b]->GetAllWordStatus();
            if (!part.isEmpty()) {
                if (!text.isEmpty())
                    text += QLatin1Char('\n');
                text += part;
            }
        }
        if (b % 2 == 0)
            emit OnProgressSave(b, BucketCount - 1);
    }
    return text;
}

bool ClassDBdictionary::UpdateWordStatusStr(const QString& line) {
    const QStringList parts = line.split(QLatin1Char('#'));
    if (parts.size() != 3)
        return false;
    CWord* w = byUpperEnglish.value(TrimSpaces(parts.at(0)).toUpper(), nullptr);
    if (!w)
        return false;
    w->UpdateWordStatus(LeadingNumber16(parts.at(1)), LeadingNumber16(parts.at(2)));
    return true;
}

QString ClassDBdictionary::GetAllWordDicItem() const {
    QStringList parts;
    for (const auto& bucket : buckets) {
        if (bucket && bucket->WordNum() > 0)
            parts << bucket->GetAllWordDicItem();
    }
    return parts.join(QLatin1Char('\n'));
}

void ClassDBdictionary::ADDAllWordToList(QStringList& list) const {
    for (const auto& bucket : buckets) {
        if (bucket)
            bucket->ADDAllWordToList(list);
    }
}

qint32 ClassDBdictionary::WordCount() const {
    return static_cast<qint32>(byEnglish.size());
}
