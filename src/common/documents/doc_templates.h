#pragma once
#include <QString>

namespace orv {

class Context;
class Session;

// Each of these raises when its read or write fails, naming itself.

// Replaces the document's extra properties (nakl_prop) by those of the property template.
// Template 0 does nothing. A document that has properties asks first
// (Msg::ReplaceDocumentPropertiesFromTemplate; Cancel keeps them); a template that does not
// exist is said (Msg::PropertyTemplateNotFound) and keeps them. The old properties go and the
// new ones come in one unit of work, so a failure keeps the old ones.
void TemplateRead(Context& ctx, int templateNumber, int naklNumber);

// The first template marked default; 0 when none.
int TemplateDefault(Session& session);

// Sets the document's colour flag (0 none, 1 green, 2 yellow, 3 red); a missing document is
// left alone.
void SetDocFlag(Session& session, int naklNumber, int flag);

// The goods item of a stock batch; 0 when missing.
int TovarNumberOfReestr(Session& session, int reestrNumber);

// The document bearing the GUID, written with or without braces (letter case ignored); 0 for
// a blank text or when none bears it.
int GetDocumentIdByGuid(Session& session, const QString& guid);

// The document's printed number; "" when missing or Null.
QString GetDocumentNumber(Session& session, int naklNumber);

} // namespace orv
