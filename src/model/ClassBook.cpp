/*
 * Manages a textbook's units: adding, finding, removing and selecting them by position, writing
 * the book and its units' status as text, and building units from a pasted word list. The book
 * owns its units, and a unit's UnitID equals its index, which AddUnit and DelUnit keep true. A
 * unit is playable with at least four words. CheckChineseForBook looks each word up in ModuleDB2's
 * dictionary and reports refused unit names, unknown words, a book with no unit and too-small
 * units, in that order.
 */
#include "model/ClassBook.h"
#include "model/WordBankText.h"

#include "model/ModuleDB2.h"
#include "core/ModulePubFunc.h"
#include "model/CWord.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"

#include <QStringList>

using namespace ModulePubFunc;

namespace {

constexpr qint32 MinPlayableWords = 4;

const QString UnknownWordsReport = QStringLiteral(
    "发现不能识别的单词！有下面几种可能的原因造成这种错误:\r\n\r\n"
    "1. 单词拼写错误；\r\n"
    "2. 输入了比较生僻的单词\r\n"
    "3. 输入了短语或句子。\r\n\r\n"
    "下面是不能导入词库的单词，请修改或删除这些单词! \r\n\r\n");
const QString NoUnitReport = QStringLiteral("缺少单元信息,一本教材必须包含至少一个单元名称！");
const QString FewWordsReport = QStringLiteral(" 导入错误:单词少于4个\r\n");

} // namespace

bool ClassBook::ReName(const QString& newBookName) {
    const QString name = CleanText(newBookName);
    // The name is stored after CleanText. An empty result, or one IsRefusedName rejects, leaves
    // the old name.
    if (name.isEmpty() || WordBankText::IsRefusedName(name))
        return false;
    BookName = name;
    return true;
}

QString ClassBook::ListAllUnitStatus() const {
    if (units.empty())
        return QString();
    // Units with an empty status are left out of the line.
    QString text = QLatin1Char('%') + BookName + QLatin1Char('\t');
    for (const auto& unit : units) {
        const QString status = unit->GetUnitStatus(-1);
        if (!status.isEmpty())
            text += QStringLiteral("\t#") + unit->UnitName + QLatin1Char('-') + status;
    }
    return text;
}

QString ClassBook::BookString() const {
    QString text = QLatin1Char('%') + BookName + QStringLiteral("\r\n\r\n");
    for (const auto& unit : units)
        text += unit->UnitString() + QStringLiteral("\r\n");
    return text;
}

qint32 ClassBook::UnitNum() const {
    return static_cast<qint32>(units.size());
}

qint32 ClassBook::ValidUnitNum() const {
    qint32 n = 0;
    for (const auto& unit : units) {
        if (unit->WordNum() >= MinPlayableWords)
            ++n;
    }
    return n;
}

bool ClassBook::IsUnitIDExist(qint32 inUnitID) const {
    return !units.empty() && inUnitID >= 0 && inUnitID < UnitNum();
}

bool ClassBook::AddUnit(QString& UnitName, ClassUnit*& outUnit, bool bSave) {
    Q_UNUSED(bSave);
    // UnitName is in-out: the caller sees the cleaned name even when the unit is refused. bSave is
    // ignored. A name is refused when it is empty, when it reads as a structure line, or when a
    // unit of that name already exists.
    UnitName = CleanText(UnitName);
    ClassUnit* existing = nullptr;
    if (UnitName.isEmpty() || WordBankText::IsStructureLine(UnitName) || GetUnitByName(UnitName, existing))
        return false;
    auto unit = std::make_unique<ClassUnit>();
    unit->UnitName = UnitName;
    // The new unit's ID is its index, which is the list's size before the push.
    unit->UnitID = static_cast<qint16>(units.size());
    units.push_back(std::move(unit));
    outUnit = units.back().get();
    return true;
}

bool ClassBook::DelUnit(qint32 inUnitID) {
    if (!IsUnitIDExist(inUnitID))
        return false;
    units.erase(units.begin() + inUnitID);
    // Later units move down one place and are renumbered so that UnitID still equals the index:
    // deleting 1 of 0, 1, 2 makes the old unit 2 unit 1. The erased unit is destroyed, so a
    // pointer to it such as ModuleDB2::CurrUnit no longer holds.
    for (size_t i = 0; i < units.size(); ++i)
        units[i]->UnitID = static_cast<qint16>(i);
    return true;
}

bool ClassBook::GetUnitbyID(qint32 UnitID, ClassUnit*& outUnit) const {
    if (!IsUnitIDExist(UnitID)) {
        outUnit = nullptr;
        return false;
    }
    outUnit = units[UnitID].get();
    return true;
}

bool ClassBook::GetUnitByName(const QString& UnitName, ClassUnit*& outUnit) const {
    for (const auto& unit : units) {
        if (unit->UnitName == UnitName) {
            outUnit = unit.get();
            return true;
        }
    }
    outUnit = nullptr;
    return false;
}

bool ClassBook::SetCurrUnit(qint32 unitIndex) {
    if (!IsUnitIDExist(unitIndex))
        return false;
    ModuleDB2::CurrUnit = units[unitIndex].get();
    // Only the user's last unit is recorded here; the last book and course are left alone.
    if (ModuleDB2::CurrUser)
        ModuleDB2::CurrUser->nLastUnit = static_cast<qint16>(unitIndex);
    return true;
}

bool ClassBook::CheckChineseForBook(const QString& inWordStr, QString& outWordStr,
                                    QString& errStr) {
    outWordStr.clear();
    errStr.clear();
    const QStringList lines = SplitLines(inWordStr);
    ClassUnit* current = nullptr;
    QString unknown;
    QString refused;
    const ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = CleanText(lines.at(i));
        if (line.isEmpty())
            continue;
        // A line starting with '#' opens a unit. A refused name is listed with its 1-based line
        // number, and the words after it go to the previous unit. A duplicate name also keeps the
        // previous unit current.
        if (line.startsWith(QLatin1Char('#'))) {
            QString name = TrimSpaces(line.mid(1));
            const QString problem = WordBankText::NameProblem(name);
            if (!problem.isEmpty()) {
                refused += QStringLiteral("第 %1 行：%2\r\n").arg(i + 1).arg(problem);
                continue;
            }
            ClassUnit* added = nullptr;
            if (AddUnit(name, added, false))
                current = added;
            continue;
        }
        // Word lines before the first accepted unit are dropped without a report.
        if (!current)
            continue;
        QString english;
        QString explanation;
        // Without a dictionary, every word line counts as unknown.
        if (!dictionary || !dictionary->LookUpWordLine(line, english, explanation)) {
            unknown += NumberedLine(i + 1, line);
            continue;
        }
        CWord* word = nullptr;
        current->AddWord(english, word, explanation);
    }
    // Units and words are already added to the book before any error is found, so a false result
    // still leaves them in the book.
    if (!refused.isEmpty()) {
        errStr = refused;
        return false;
    }
    if (!unknown.isEmpty()) {
        errStr = UnknownWordsReport + unknown;
        return false;
    }
    // Errors are reported one kind at a time, in this order: refused names, unknown words, no unit
    // at all, then every unit with fewer than four words.
    if (units.empty()) {
        errStr = NoUnitReport;
        return false;
    }
    for (const auto& unit : units) {
        if (unit->WordNum() < MinPlayableWords)
            errStr += unit->UnitName + FewWordsReport;
    }
    if (!errStr.isEmpty())
        return false;
    // Every unit of the book, including units it had before this call, is written as "# name"
    // between blank lines, followed by its "UserEn # Chinese" lines.
    for (const auto& unit : units) {
        outWordStr += QStringLiteral("\r\n# ") + unit->UnitName + QStringLiteral("\r\n\r\n");
        CWord* word = nullptr;
        for (qint32 w = 0; unit->GetWordByID(w, word); ++w)
            outWordStr += word->UserEn + QStringLiteral(" # ") + word->Chinese + QStringLiteral("\r\n");
    }
    return true;
}
