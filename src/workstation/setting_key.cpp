/*
 * Turns typed setting constants into lists that can be walked or searched by name at run time, and
 * picks one of a numbered set of constants by its number. Keys and families go through an overload
 * of declared(), which flattens them to one common record. The lists are built on first use and
 * never change afterwards, so the name index can hold mere positions in the key list.
 */
#include "workstation/setting_key.h"

#include <QHash>
#include <array>
#include <stdexcept>

namespace orv::setting {

namespace {

// Store and value type exist only in the key's C++ type; they become plain values here so that
// keys of different types fit one list.
template <Store S, class T>
Declared declared(const Key<S, T>& key)
{
    Declared d;
    d.store = S;
    d.name = key.name;
    d.type = QMetaType::fromType<T>();
    d.from = key.from;
    // For any other kind of default the fallback stays unset, so check `from` before using it.
    if (key.from == Default::Fixed)
        d.fallback = QVariant::fromValue(key.fallback);
    return d;
}

template <Store S, class T>
Declared declared(const Family<S, T>& family)
{
    Declared d;
    d.store = S;
    d.name = family.pattern;
    d.type = QMetaType::fromType<T>();
    d.from = family.from;
    if (family.from == Default::Fixed)
        d.fallback = QVariant::fromValue(family.fallback);
    return d;
}

} // namespace

const QList<Declared>& declaredKeys()
{
#define ORV_LIST_SETTING(id, store, type, name, fallback) declared(id),
    static const QList<Declared> keys{ORV_SETTING_KEYS(ORV_LIST_SETTING)};
#undef ORV_LIST_SETTING
    return keys;
}

// Case is ignored; of two keys differing only in case, the later one wins. Null for an unknown
// name, families not being searched; otherwise the pointer stays good, as it points into the
// static list.
const Declared* declaredKey(const QString& name)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> out;
        const QList<Declared>& keys = declaredKeys();
        for (int i = 0; i < keys.size(); ++i)
            out.insert(keys.at(i).name.toCaseFolded(), i);
        return out;
    }();
    const auto it = index.constFind(name.toCaseFolded());
    return it == index.cend() ? nullptr : &declaredKeys().at(*it);
}

const QList<Declared>& declaredFamilies()
{
#define ORV_LIST_FAMILY(id, store, type, pattern, fallback) declared(id),
    static const QList<Declared> families{ORV_SETTING_FAMILIES(ORV_LIST_FAMILY)};
#undef ORV_LIST_FAMILY
    return families;
}

} // namespace orv::setting

namespace orv::setting {

namespace {

// Numbers start at 1: with eight keys, 8 reads element 7, while 0 and 9 throw.
template <class K, std::size_t N>
const K& numbered(const std::array<const K*, N>& keys, int n)
{
    if (n < 1 || n > int(N))
        throw std::out_of_range("no such numbered setting");
    return *keys[std::size_t(n - 1)];
}

} // namespace

const Key<Store::Global, double>& FiscalGroupTaxValue(int group)
{
    static const std::array keys{&FiscalGroup1TaxValue, &FiscalGroup2TaxValue, &FiscalGroup3TaxValue, &FiscalGroup4TaxValue,
                                 &FiscalGroup5TaxValue, &FiscalGroup6TaxValue, &FiscalGroup7TaxValue, &FiscalGroup8TaxValue};
    return numbered(keys, group);
}

const Key<Store::Global, QString>& PriceName(int level)
{
    // Position decides the level, so the order here must follow the numbers.
    static const std::array keys{&PriceName1,  &PriceName2,  &PriceName3,  &PriceName4,  &PriceName5,  &PriceName6,  &PriceName7, &PriceName8,
                                 &PriceName9,  &PriceName10, &PriceName11, &PriceName12, &PriceName13, &PriceName14, &PriceName15};
    return numbered(keys, level);
}

const Key<Store::Global, QString>& ReserveName(int n)
{
    static const std::array keys{&ReserveName1, &ReserveName2, &ReserveName3, &ReserveName4, &ReserveName5, &ReserveName6, &ReserveName7, &ReserveName8};
    return numbered(keys, n);
}

const Key<Store::Global, bool>& ReserveOn(int n)
{
    static const std::array keys{&ReserveOn1, &ReserveOn2, &ReserveOn3, &ReserveOn4, &ReserveOn5, &ReserveOn6, &ReserveOn7, &ReserveOn8};
    return numbered(keys, n);
}

const Key<Store::Global, bool>& ReserveCheck(int n)
{
    static const std::array keys{&ReserveCheck1, &ReserveCheck2, &ReserveCheck3, &ReserveCheck4, &ReserveCheck5, &ReserveCheck6, &ReserveCheck7, &ReserveCheck8};
    return numbered(keys, n);
}

} // namespace orv::setting
