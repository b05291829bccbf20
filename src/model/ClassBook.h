/*
 * Declares a textbook that owns its units and finds them by index or by name.
 */
#pragma once

#include "model/ClassUnit.h"

#include <QString>

#include <memory>
#include <vector>

class CSeries;

// A textbook: an ordered list of units owned by it.
class ClassBook {
public:
    QString BookName;
    qint16 bookID = 0;
    CSeries* ParentSeries = nullptr;

    bool ReName(const QString& newBookName);
    QString ListAllUnitStatus() const;
    QString BookString() const;
    qint32 UnitNum() const;
    qint32 ValidUnitNum() const;
    bool IsUnitIDExist(qint32 inUnitID) const;
    bool AddUnit(QString& UnitName, ClassUnit*& outUnit, bool bSave);
    bool DelUnit(qint32 inUnitID);
    bool GetUnitbyID(qint32 UnitID, ClassUnit*& outUnit) const;
    bool GetUnitByName(const QString& UnitName, ClassUnit*& outUnit) const;
    bool SetCurrUnit(qint32 unitIndex);
    bool CheckChineseForBook(const QString& inWordStr, QString& outWordStr, QString& errStr);

private:
    // The index in this vector equals each unit's UnitID; destroying the book destroys its units.
    std::vector<std::unique_ptr<ClassUnit>> units;
};
