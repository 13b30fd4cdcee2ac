/*
 * Gives Vexlink its constructor, destructor and a fixed version text.
 */
#include "tolvex/Vexlink.h"

Vexlink::Vexlink(QObject* parent) : QObject(parent) {}

Vexlink::~Vexlink() = default;

QString Vexlink::DllVer() const { return QStringLiteral("0.1.0"); }
