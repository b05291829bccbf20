#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Undoes a reply's Content-Encoding as its bytes arrive. A compressed body counts as whole only
// when its stream reached its own end (gzip checks its length and sum there), so a body cut
// short, whatever its encoding, is never taken for a file.
class ContentDecoder {
public:
    // encoding: the reply's Content-Encoding header; "" and "identity" pass bytes through.
    explicit ContentDecoder(const QString& encoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // The decoded bytes of the next piece; sets the decoder failed on damage or an unknown encoding.
    QByteArray Feed(const QByteArray& piece);
    // After the last piece: nothing failed and a compressed stream reached its end.
    bool Whole() const;
    bool Failed() const { return failed; }

private:
    struct Stream;
    std::unique_ptr<Stream> stream;
    bool failed = false;
    bool ended = false;
};
