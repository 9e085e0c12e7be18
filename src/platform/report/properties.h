#pragma once

class QObject;

namespace orv::report {

// Copies every stored property of one layout object onto another of the same class, the
// properties that hold objects (a font, a border) property by property.
void copyProperties(const QObject& from, QObject& to);

// The object a property of an object holds (a font, a border), or null.
QObject* objectProperty(const QObject& object, const char* name);

} // namespace orv::report
