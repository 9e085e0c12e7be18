#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "workstation/setting_key.h"

namespace orv::settings {

// Which store a key lives in (as its declaration says).
using Store = setting::Store;

// How a key's control shows it and how the control's state is stored. The state is what the
// window's control holds, in one type per kind.
enum class Kind {
    CheckBox,      // bool. Global: Boolean. Local: -1 checked, 0 not.
    OptionPair,    // int 0 or 1, -1 when neither button is chosen. Global: Boolean (nothing
                   // stored for neither). Local: "True" or "False".
    IndexList,     // int: the item of a two-item list, item 1 meaning true. Local: 0 or -1.
    Text,          // QString, stored as typed (a global text is read back trimmed).
    Folder,        // a Text naming a folder, with a folder picker.
    Picture,       // a Text naming a picture file, with a picture picker.
    Number,        // double. Global: double. Local: a decimal number.
    Colour,        // int, the colour's RGB value. Local: a whole number.
    FontName,      // QString: the font part of a font box (all parts share the box's control).
    FontBold,      // bool. Local: "True" or "False".
    FontItalic,    // bool. Local: "True" or "False".
    FontSize,      // double: points. Local: a decimal number.
    Date,          // QDate. Global: its day serial (double).
    TimeOfDay,     // double: days in local time (whole days kept). Global: days in UTC.
    Language,      // int item data of the language list, Null for none. Local: whole number.
    Unit,          // int item data of the unit list, Null for none. Local: whole number.
    Partner,       // int point_number, 0 for none. Global: long. Local: whole number.
    Currency,      // int: 0 the national currency leads, 1 the second one. Global: Boolean.
    LeadingNumber, // QString shown; Global: long, the number the text begins with, rounded.
    Password,      // Null while untouched, else the typed text. Global: its MD5 digest, kept
                   // as a secret.
    Secret,        // QString shown masked: a password or a service's key, kept scrambled in
                   // its store as the connection string is (session/secret_params.h).
    Rate,          // double: the exchange rate, stored only by the currency revaluation.
};

// Where the value shown for a missing key comes from (besides a fixed default).
enum class Source {
    Fixed,              // the row's fallback
    DataFolder,         // the workstation's data folder
    ReportFolder,       // the report folder (data folder and "/Reports3")
    DocumentsFolder,    // the documents folder and "/ORV3DataBase", also for a custom data folder
    PriceLevelName,     // the level's display name held in the session
    InterfaceLanguage,  // the language the program speaks now
    DefaultUnit,        // the default unit of measure (made when there is none)
    DefaultReceiver,    // the default client, valid or the first one
    DefaultSupplier,    // the default supplier, valid or the first open one
    FranchiseCustomer,  // the franchise customer when it is a partner, else 0
    DocumentSequence,   // the sequence check as its readers see it
    DateChangeTime,     // the time of date change as its readers see it, in local time
    SessionCurrency,    // the currency mode the program holds
    StoredRate,         // the rate as its readers see it (1 when missing)
    CurrencyWord,       // the main currency's words in the interface language, while none is stored
    Untouched,          // Null: the franchise password box starts untouched
};

// One key of the settings window: its store and name, its page and control, and its default.
struct SettingKey {
    Store store = Store::Local;
    QString name;          // the key as read (names compare without regard to case)
    Kind kind = Kind::Text;
    QString page;          // the page's container ("param4" ...)
    QString control;       // the control's name; a font box's parts share one
    QString caption;       // the control's label or check box caption (base word)
    QVariant fallback;     // the state shown for a missing key when the source is Fixed: the
                           // key's declared default as its control shows it
    Source source = Source::Fixed;
    QStringList choices;   // the two buttons of an option pair, the items of a list
    QString writtenAs;     // the name written, when it differs in letter case
    bool spinner = false;  // a number box with spin buttons
    bool sameRow = false;  // shown on the row of the key before it
    QString format;        // a number box's display format, when it has its own

    bool isGlobal() const { return store == Store::Global; }
    QString writeName() const { return writtenAs.isEmpty() ? name : writtenAs; }
    // The global parameter type the key is stored with (0 text, 1 Boolean, 2 long, 3 double).
    int globalType() const;
};

// Every key of the window, page by page in the order the pages show them: the global pages
// first ("Company Details" to "Franchise"), then the workstation pages. Names are unique.
const QList<SettingKey>& settingKeys();
// The key of that name (any letter case); null when the window has none.
const SettingKey* settingKey(const QString& name);

// Names of the keys that exclude each other (checking one unchecks the other two), in the order
// they are loaded: the one loaded last wins when more than one is stored as on.
const QStringList& exclusiveModeKeys();

} // namespace orv::settings
