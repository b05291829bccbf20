#include "core/SharedText.h"

SharedText::SharedText(QString whole) : text(std::move(whole)) {
    // Taken before any part shares the buffer: a later non-const access would copy it.
    chars = reinterpret_cast<char16_t*>(text.data());
}

QStringView SharedText::View() const {
    return text;
}

QString SharedText::Part(QStringView piece) {
    const auto at = reinterpret_cast<quintptr>(piece.utf16());
    const auto base = reinterpret_cast<quintptr>(chars);
    const auto from = static_cast<qsizetype>((at - base) / sizeof(char16_t));
    const qsizetype end = from + piece.size();
    // The terminator may be the text's own, one past its end.
    if (piece.isEmpty() || at < base || from < nextFree || end > text.size())
        return piece.toString();
    chars[end] = u'\0';
    nextFree = end + 1;
    QString::DataPointer part = text.data_ptr(); // a copy holds a reference to the buffer
    part.ptr = chars + from;
    part.size = piece.size();
    return QString(std::move(part));
}
