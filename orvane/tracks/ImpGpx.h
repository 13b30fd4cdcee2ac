#pragma once
// Which parser the GPX reader (Imp_GPX_Trk, TrackReaders.h) reads a document
// with: the common form of a GPX file straight from its bytes, any other form
// with QXmlStreamReader. Both read every document alike; the byte parser is
// several times faster.
//
//   if (gpxParserFor(bytes) == GpxParser::Xml) ...  // a comment, CDATA, another encoding, a fault
#include <QByteArray>

namespace orvane {

enum class GpxParser { Bytes, Xml };

GpxParser gpxParserFor(const QByteArray& bytes);

} // namespace orvane
