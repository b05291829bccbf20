#pragma once

#include <QString>

// Transcriptions made for the vendor's phonetic font hold plain character codes that the font
// draws as IPA symbols; our own data holds Unicode IPA. These helpers tell them apart and turn
// the codes into Unicode IPA for a machine without that font.
namespace PhoneticText {

// True when the text is written in the phonetic font's codes (plain ASCII, not "//").
bool UsesFontCodes(const QString& text);
// The text with every code replaced by its IPA symbol; Unicode IPA passes through unchanged.
QString ToUnicode(const QString& text);
// True when the conversion leaves characters that stand for no sound (codes it does not know).
bool HasUnknownCodes(const QString& text);

} // namespace PhoneticText
