#pragma once
#include <QList>
#include <QString>

namespace orv {

class Session;

struct ClientGroup {
    int number = 0;
    QString name;
};

// The client groups (or the department groups) by name. Raises when they cannot be read.
QList<ClientGroup> readClientGroups(Session& session, bool clientGroups);

} // namespace orv
