#pragma once
#include <QList>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <optional>

#include "hosting/control_store.h"

// The binding contract between a control and the windows that place it: every member
// has a fixed id, callers get, set and invoke by id, and events are known by position.
enum class MemberKind { Property, Method, Event };

struct ControlMember
{
    qint32 id;
    const char* name;
    MemberKind kind;
    bool readOnly = false;
};

// Ids of the members as the windows call them.
constexpr qint32 PropertyIdBase = 0x68030000;
constexpr qint32 MethodIdBase = 0x60030000;
constexpr qint32 DefaultMemberId = 0;
constexpr qint32 ForeColorId = -513;

class HostedControl
{
public:
    virtual ~HostedControl() = default;

    // The members in the order of the control's interface.
    virtual const QList<ControlMember>& members() const = 0;
    // Runs method id with args and puts its value into result (left invalid for a
    // method without one); arguments passed by reference are written back into args.
    // False for an unknown id or arguments the method cannot take.
    virtual bool invokeMember(qint32 id, QVariantList& args, QVariant& result) = 0;

    // A control placed new on a form, given the name the window gives it.
    virtual void initNew(const QString& name) = 0;
    virtual void readProperties(const ControlStore& store) = 0;
    virtual void writeProperties(ControlStore& store) const = 0;
};

#define HostedControl_iid "orv.controls.HostedControl/1"
Q_DECLARE_INTERFACE(HostedControl, HostedControl_iid)

namespace hosted {

inline const ControlMember* findMember(const HostedControl& control, qint32 id, MemberKind kind)
{
    for (const ControlMember& member : control.members())
        if (member.id == id && member.kind == kind)
            return &member;
    return nullptr;
}

// Reads property id; an unknown id gives an invalid QVariant.
inline QVariant getProperty(QObject* object, qint32 id)
{
    auto* control = qobject_cast<HostedControl*>(object);
    const ControlMember* member = control ? findMember(*control, id, MemberKind::Property) : nullptr;
    return member ? object->property(member->name) : QVariant();
}

// Writes property id; false for an unknown or read-only id or a value of the wrong kind.
inline bool setProperty(QObject* object, qint32 id, const QVariant& value)
{
    auto* control = qobject_cast<HostedControl*>(object);
    const ControlMember* member = control ? findMember(*control, id, MemberKind::Property) : nullptr;
    if (!member || member->readOnly)
        return false;
    return object->setProperty(member->name, value);
}

// Runs method id with arguments passed by value; empty for an unknown id or arguments
// the method cannot take.
inline std::optional<QVariant> invoke(QObject* object, qint32 id, QVariantList args = {})
{
    auto* control = qobject_cast<HostedControl*>(object);
    QVariant result;
    if (!control || !control->invokeMember(id, args, result))
        return std::nullopt;
    return result;
}

// The signal that raises event number id (1 for the first event).
inline QMetaMethod eventSignal(QObject* object, qint32 id)
{
    auto* control = qobject_cast<HostedControl*>(object);
    const ControlMember* member = control ? findMember(*control, id, MemberKind::Event) : nullptr;
    if (!member)
        return {};
    const QMetaObject* meta = object->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == member->name)
            return method;
    }
    return {};
}

} // namespace hosted
