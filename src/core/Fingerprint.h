#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A 64-bit fingerprint of a data file's bytes, as 16 hex digits: whether the bytes are the ones
// seen before. It is taken of the whole file at every save and load, so it runs at memory speed;
// it is no defence against someone who makes two files alike on purpose.
QByteArray Fingerprint(QByteArrayView bytes);
