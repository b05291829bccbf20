/*
 * Inflates gzip and zlib bodies piece by piece with zlib and passes unencoded bodies through.
 * failed records damage and ended records that the stream reached its own end, and Whole combines
 * the two.
 */
#include "online/ContentDecoder.h"

#include <zlib.h>

struct ContentDecoder::Stream {
    z_stream z{};
};

namespace {

bool IsPlain(const QString& encoding) {
    return encoding.isEmpty() || encoding.compare(QLatin1String("identity"), Qt::CaseInsensitive) == 0;
}

bool IsZlibKind(const QString& encoding) {
    for (const char* known : {"gzip", "x-gzip", "deflate"}) {
        if (encoding.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

ContentDecoder::ContentDecoder(const QString& encoding) {
    const QString kind = encoding.trimmed();
    if (IsPlain(kind))
        return;
    stream = std::make_unique<Stream>();
    // 15 + 32: a gzip or zlib header, told apart by the stream itself.
    if (!IsZlibKind(kind) || inflateInit2(&stream->z, 15 + 32) != Z_OK) {
        // An unknown encoding such as "br", or a failed init, leaves every later Feed returning
        // nothing and Whole false.
        stream.reset();
        failed = true;
    }
}

ContentDecoder::~ContentDecoder() {
    if (stream)
        inflateEnd(&stream->z);
}

QByteArray ContentDecoder::Feed(const QByteArray& piece) {
    if (failed)
        return QByteArray();
    if (!stream)
        return piece;
    if (piece.isEmpty())
        return QByteArray();
    if (ended) {
        failed = true; // bytes after the stream's end
        return QByteArray();
    }
    QByteArray out;
    z_stream& z = stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
    z.avail_in = static_cast<uInt>(piece.size());
    char buffer[65536];
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        // Z_NO_FLUSH lets inflate keep partial input until the next piece arrives.
        const int result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
        if (result == Z_STREAM_END)
            ended = true;
        else if (result == Z_BUF_ERROR)
            break; // needs the next piece
        else if (result != Z_OK) {
            failed = true;
            return QByteArray();
        }
    } while (!ended && (z.avail_in > 0 || z.avail_out == 0));
    // Input left over after the end means the same piece held trailing bytes.
    if (ended && z.avail_in > 0)
        failed = true;
    return out;
}

bool ContentDecoder::Whole() const {
    // A pass-through body is whole unless it failed, and a compressed one also needs its end.
    return !failed && (!stream || ended);
}
