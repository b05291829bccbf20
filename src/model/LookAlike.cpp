/*
 * Records each unit word's shown meaning and picture fingerprint by position, then compares
 * positions in pairs.
 */
#include "model/LookAlike.h"

#include "core/Fingerprint.h"
#include "core/ModuleCrpt.h"
#include "core/ModulePubFunc.h"
#include "model/CWord.h"
#include "model/ClassUnit.h"

LookAlike::LookAlike(const ClassUnit& unit) {
    CWord* word = nullptr;
    // The loop stops at the first position GetWordByID does not fill, so stored positions match
    // the unit's positions from 0.
    for (qint32 i = 0; unit.GetWordByID(i, word); ++i) {
        meanings.push_back(ShownMeaning(*word));
        pictures.push_back(PictureDigest(*word));
    }
}

bool LookAlike::Valid(qint32 a, qint32 b) const {
    const auto n = static_cast<qint32>(meanings.size());
    return a != b && a >= 0 && b >= 0 && a < n && b < n;
}

bool LookAlike::SameMeaning(qint32 a, qint32 b) const {
    // An empty meaning matches nothing, so two words without a meaning are not alike; equal or
    // out-of-range positions never are.
    return Valid(a, b) && !meanings[a].isEmpty() && meanings[a] == meanings[b];
}

bool LookAlike::SamePicture(qint32 a, qint32 b) const {
    return Valid(a, b) && !pictures[a].isEmpty() && pictures[a] == pictures[b];
}

bool LookAlike::Alike(qint32 a, qint32 b) const {
    return SameMeaning(a, b) || SamePicture(a, b);
}

QString LookAlike::ShownMeaning(const CWord& word) {
    return ModulePubFunc::TrimSpaces(word.Chinese);
}

QByteArray LookAlike::PictureDigest(const CWord& word) {
    // A missing or unreadable learner's picture falls through to the built-in one.
    for (const QString& path : {word.UserPicPath(), word.SysPicPath()}) {
        QByteArray bytes;
        if (ModulePubFunc::FileExists(path) && ModuleCrpt::ReadFileBytes(path, bytes))
            return Fingerprint(bytes);
    }
    return {};
}
