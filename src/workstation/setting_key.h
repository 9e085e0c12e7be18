#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace orv::setting {

// Which store a key lives in: the global parameters of the main database (shared by every
// workstation), the workstation's own parameters, or the news program's settings (its
// deployment's addresses, kept by the news program for the user).
enum class Store { Global, Local, News };

// Where a key's value comes from while none is stored, besides a fixed value.
enum class Default {
    Fixed,            // the key's own value
    DataFolder,       // the workstation's data folder
    ReportFolder,     // the data folder and "/Reports3"
    DocumentsFolder,  // the documents folder and "/ORV3DataBase"
    ProgramFolder,    // the folder the program runs from
    ByReader,         // worked out by the one routine that reads the key (a default partner, the
                      // time of date change): the key reads as nothing while none is stored
};

// A key of one store with the type its readers take it as, and the value they see while none
// is stored. Readers name a declared key (below), never a text; the store is part of the type,
// so a workstation key cannot be read as a global one.
template <Store S, class T>
struct Key {
    using Type = T;
    static constexpr Store store = S;

    Key(const char* n, T fixed) : name(QLatin1String(n)), fallback(std::move(fixed)) {}
    Key(const char* n, Default d) : name(QLatin1String(n)), from(d) {}
    // A key whose name and default the family it belongs to gives (see Family).
    Key(QString n, T fixed) : name(std::move(n)), fallback(std::move(fixed)) {}
    Key(QString n, T fixed, Default d) : name(std::move(n)), fallback(std::move(fixed)), from(d) {}

    // The key with the default of the one reader that differs (a window's own), as the key's
    // declaration says that reader has.
    Key withDefault(T ownDefault) const { return Key(name, std::move(ownDefault)); }

    QString name;
    T fallback{};
    Default from = Default::Fixed;
};

// Keys made by filling a name pattern ("%1" once or more), one per window, grid, user or
// document type: the per-window layouts and the choices a window remembers. The default is the
// family's, or, where the family says so, the one of the window or grid that keeps the key.
template <Store S, class T>
struct Family {
    using Type = T;
    static constexpr Store store = S;

    Family(const char* p, T fixed) : pattern(QLatin1String(p)), fallback(std::move(fixed)) {}
    Family(const char* p, Default d) : pattern(QLatin1String(p)), from(d) {}

    Key<S, T> operator()(const QString& part) const { return Key<S, T>(pattern.arg(part), fallback, from); }
    Key<S, T> operator()(int part) const { return (*this)(QString::number(part)); }
    // The key with the default of the window that keeps it (a grid's own sorting column).
    Key<S, T> withDefault(const QString& part, T ownDefault) const { return Key<S, T>(pattern.arg(part), std::move(ownDefault)); }

    QString pattern;
    T fallback{};
    Default from = Default::Fixed;
};

// One row of the table, its type spelled out: what the settings window and the tests read.
struct Declared {
    Store store = Store::Local;
    QString name;
    QMetaType type;
    QVariant fallback;   // invalid unless the default is Fixed
    Default from = Default::Fixed;
};

// Every declared key, in the order of the table; names are unique (regardless of letter case).
const QList<Declared>& declaredKeys();
// The declared key of that name (any letter case); null when none is declared.
const Declared* declaredKey(const QString& name);
// Every declared family's pattern with its store and type (the fallback is the family's).
const QList<Declared>& declaredFamilies();

} // namespace orv::setting

#include "workstation/setting_table.h"

namespace orv::setting {

#define ORV_DECLARE_SETTING(id, store, type, name, fallback) inline const Key<Store::store, type> id{name, fallback};
ORV_SETTING_KEYS(ORV_DECLARE_SETTING)
#undef ORV_DECLARE_SETTING

#define ORV_DECLARE_FAMILY(id, store, type, pattern, fallback) inline const Family<Store::store, type> id{pattern, fallback};
ORV_SETTING_FAMILIES(ORV_DECLARE_FAMILY)
#undef ORV_DECLARE_FAMILY

} // namespace orv::setting

namespace orv::setting {

// The numbered keys by their number (1 to 8, 1 to 15): raises out_of_range for another.
const Key<Store::Global, double>& FiscalGroupTaxValue(int group);
const Key<Store::Global, QString>& PriceName(int level);
const Key<Store::Global, QString>& ReserveName(int n);
const Key<Store::Global, bool>& ReserveOn(int n);
const Key<Store::Global, bool>& ReserveCheck(int n);

} // namespace orv::setting
