#include "core/SharedText.h"

SharedText::SharedText(QString whole) : text(std::move(whole)) {
    // Taken before any part shares the buffer: a later non-const access would copy it.
    chars = reinterpret_cast<char16_t*>(text.data());
}

QStringView SharedText::View() const {
    return text;
}

QString SharedText::Part(QStringView piece) {
#if PELLIMOR_SHARED_TEXT_SHARES
    // Compared as addresses: a piece of another string may lie anywhere.
    const auto at = reinterpret_cast<quintptr>(piece.utf16());
    const auto base = reinterpret_cast<quintptr>(chars);
    const auto width = sizeof(char16_t);
    const bool shareable = !piece.isEmpty() && at >= base + static_cast<quintptr>(nextFree) * width &&
                           at + static_cast<quintptr>(piece.size()) * width <=
                               base + static_cast<quintptr>(text.size()) * width;
    if (!shareable)
        return piece.toString();
    const auto from = static_cast<qsizetype>((at - base) / width);
    const qsizetype end = from + piece.size();
    chars[end] = u'\0'; // at most the text's own terminator, one past its end
    nextFree = end + 1;
    QString::DataPointer part = text.data_ptr(); // a copy holds a reference to the buffer
    part.ptr = chars + from;
    part.size = piece.size();
    return QString(std::move(part));
#else
    return piece.toString();
#endif
}
