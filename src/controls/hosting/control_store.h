#pragma once
#include <QFont>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// The named values a container keeps for one control between sessions.
// Names are matched without regard to case, because stored windows hold them
// in lower case while the controls ask for them in mixed case.
class ControlStore
{
public:
    // The stored value, or def when the name is absent.
    QVariant read(const QString& name, const QVariant& def) const
    {
        auto it = values_.constFind(name.toLower());
        return it == values_.constEnd() ? def : it->second;
    }

    // A value equal to its default is not kept: the reader gets the default back anyway.
    void write(const QString& name, const QVariant& value, const QVariant& def)
    {
        if (value == def)
            values_.remove(name.toLower());
        else
            values_.insert(name.toLower(), {name, value});
    }

    bool contains(const QString& name) const { return values_.contains(name.toLower()); }
    bool isEmpty() const { return values_.isEmpty(); }
    void clear() { values_.clear(); }

    // The names as they were written, for the container that persists the store.
    QStringList names() const
    {
        QStringList out;
        for (const auto& entry : values_)
            out << entry.first;
        return out;
    }

    QVariantMap toVariantMap() const
    {
        QVariantMap out;
        for (const auto& entry : values_)
            out.insert(entry.first, entry.second);
        return out;
    }

    static ControlStore fromVariantMap(const QVariantMap& map)
    {
        ControlStore store;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            store.values_.insert(it.key().toLower(), {it.key(), it.value()});
        return store;
    }

private:
    QMap<QString, std::pair<QString, QVariant>> values_;
};

// A font kept in a store: a font value, or its text form when the container wrote
// the store to a file and read it back.
inline QFont storedFont(const QVariant& value, const QFont& fallback)
{
    if (value.metaType().id() == QMetaType::QFont)
        return value.value<QFont>();
    QFont font;
    if (value.metaType().id() == QMetaType::QString && font.fromString(value.toString()))
        return font;
    return fallback;
}
