#pragma once
#include <QString>

namespace orv {

class Context;

// Replaces the document's extra properties (nakl_prop) by those of the property template.
// Template 0 does nothing. A document that has properties asks message 180 first (Cancel keeps
// them); a template that does not exist shows message 181 and keeps them. The old properties
// go and the new ones come in one unit of work, so a failure keeps the old ones; it is
// reported under "TemplateRead".
void TemplateRead(Context& ctx, int templateNumber, int naklNumber);

// The first template marked default; 0 when none (or after a reported failure).
int TemplateDefault(Context& ctx);

// Sets the document's colour flag (0 none, 1 green, 2 yellow, 3 red); a missing document is
// left alone.
void SetDocFlag(Context& ctx, int naklNumber, int flag);

// The goods item of a stock batch; 0 when missing.
int TovarNumberOfReestr(Context& ctx, int reestrNumber);

// The document bearing the GUID, written with or without braces (letter case ignored); 0 for
// a blank text or when none bears it.
int GetDocumentIdByGuid(Context& ctx, const QString& guid);

// The document's printed number; "" when missing or Null.
QString GetDocumentNumber(Context& ctx, int naklNumber);

} // namespace orv
