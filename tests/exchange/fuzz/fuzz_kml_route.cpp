// libFuzzer: the readers of a KML route file (route points, secret
// checkpoints, canvas and photo targets, departure and arrival points) over
// any bytes. Each gives its rows or throws the program's error; none may
// crash, hang or read out of bounds.
#include "exchange/KmlRouteReaders.h"
#include "exchange/KmlText.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename Read>
void tryReader(Read&& read)
{
    try {
        read();
    } catch (const orvane::Error&) {
        // A file the reader refuses.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QString text;
    try {
        text = orvane::kml::decodeFile(bytes);
    } catch (const orvane::Error&) {
        return 0;
    }
    tryReader([&] { orvane::readKmlWaypoints(text, QVariant(9)); });
    tryReader([&] { orvane::readKmlWaypoints(text, QVariant(27), true); });
    tryReader([&] { orvane::readKmlCheckpoints(text); });
    tryReader([&] { orvane::readKmlTargets(text, true, true); });
    tryReader([&] { orvane::readKmlTargets(text, false, true, true); });
    tryReader([&] { orvane::readKmlDepArr(text, false, 9); });
    tryReader([&] { orvane::readKmlDepArr(text, true, 27); });
    tryReader([&] {
        orvane::readKmlDepArrPoints(text, 9, [](const QString&) { return std::optional<QString>(QStringLiteral("27")); });
    });
    return 0;
}
