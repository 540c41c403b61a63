/*
 * Reads a picture's bytes from a file or a stream under a size limit and passes them to the
 * subclass's decode(). loadFromFile opens the file and hands it to loadFromStream, which gathers
 * the bytes and calls loadFromBytes, the only place the owned bitmap changes.
 */
#include <images/GraphicFile.h>

#include <QFile>
#include <QIODevice>

namespace images {

QString TGraphicFile::openError(const QString& fileName) const {
    // An empty name stands for a stream, so the message names no file.
    if (fileName.isEmpty()) return QStringLiteral("Cannot read the picture stream");
    return QStringLiteral("Cannot open file \"%1\"").arg(fileName);
}

void TGraphicFile::loadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EGraphicFormat(openError(fileName));
    if (file.size() > kMaxPictureFileBytes)
        throw EGraphicFormat(QStringLiteral("Picture file too large: \"%1\"").arg(fileName));
    loadFromStream(file);
}

void TGraphicFile::loadFromStream(QIODevice& stream) {
    if (!stream.isReadable() || (!stream.isSequential() && !stream.seek(0))) throw EGraphicFormat(openError(QString()));
    QByteArray bytes;
    if (!stream.isSequential()) {
        if (stream.size() > kMaxPictureFileBytes) throw EGraphicFormat(QStringLiteral("Picture file too large"));
        bytes.resize(stream.size());
        qint64 done = 0;
        while (done < bytes.size()) {
            const qint64 n = stream.read(bytes.data() + done, bytes.size() - done);
            // A read of zero or an error ends the loop; the buffer is cut to what arrived, so a
            // short stream is decoded as far as it goes.
            if (n <= 0) break;
            done += n;
        }
        bytes.truncate(done);
    } else {
        // Asking for one byte past the limit tells an over-long sequential stream from one of
        // exactly the limit.
        bytes = stream.read(kMaxPictureFileBytes + 1);
        if (bytes.size() > kMaxPictureFileBytes) throw EGraphicFormat(QStringLiteral("Picture file too large"));
    }
    loadFromBytes(bytes);
}

void TGraphicFile::loadFromBytes(QByteArrayView bytes) {
    // Cleared first so that, when decode raises, no earlier picture is left behind.
    bitmap_ = QImage();
    bitmap_ = decode(bytes);
}

}  // namespace images
