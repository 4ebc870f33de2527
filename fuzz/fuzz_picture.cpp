// The converter's picture check on any bytes: the header size must come without a crash, and a
// picture within 600 x 600 must decode or throw Failure.
#include "raster/PictureFiles.h"
#include "files/Failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString picturePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);  // gives the image plugins their search path
    static QTemporaryDir folder;
    if (!folder.isValid()) std::abort();
    picturePath = folder.filePath(QStringLiteral("picture"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        QFile file(picturePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
    }
    const QSize claimed = PictureFiles::HeaderSize(picturePath);
    if (!claimed.isValid() || claimed.width() > 600 || claimed.height() > 600) return 0;
    try {
        const QImage picture = PictureFiles::Load(picturePath);
        if (picture.width() > 600 || picture.height() > 600) std::abort();
    } catch (const Failure&) {
    }
    return 0;
}
