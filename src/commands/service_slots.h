#pragma once
#include <QStringList>
#include <QDate>
#include <QString>
#include <functional>

namespace orv {

class Context;

// The routines of other parts of the program that commands run. Each is a slot that the part
// which owns the routine fills where the program is put together (the main window) and tests
// fill with fakes; a command whose slot is empty says that the routine is not available yet,
// before it changes anything. Slots take what they work on as arguments; the context they
// need is bound in when they are filled.
struct ServiceSlots {
    // Document routines.
    // Approves what the active window shows, each document in its own posting transaction;
    // `fiscal` passes on to the sales and purchase postings.
    std::function<void(bool fiscal)> DocApproveFunction;
    // Creators: each writes a new unapproved document at the current department (unloading its
    // editor when loaded) and answers its number, 0 when nothing was created (having said why).
    std::function<int()> CreatePrihNakl;
    std::function<int()> CreateRashNakl;
    std::function<int()> CreatePerNakl;
    std::function<int()> CreateActPer;
    std::function<int()> CreateActCorr;
    std::function<int()> CreateClientOrder;
    std::function<int()> CreatePurchaseOrder;
    std::function<int()> CreateTransferQuery;
    std::function<int()> CreatePayIn;
    std::function<int(int point, int type, int bundleDoc, int user, const QDate& date)> CreateProductionAct;
    // A copy of a document as a new unapproved one of `targetType` (-1 keeps the source's);
    // its number, 0 or less when none was made.
    std::function<int(int sourceDoc, int targetType, bool reverseDirection, bool onlyExisting, int goodsType)> CreateDocumentCopy;
    // Removes the lines of an unapproved document that change nothing.
    std::function<void(int doc)> ClearEqual;

    // Goods routines.
    // A new goods item in the current category (0), or a copy of that item; its number, 0
    // when none was made.
    std::function<int(int tovar)> NewGoodCreate;
    // Opens the goods card of the item after its own right check and journal entry.
    std::function<void(int tovar)> EditorGoodsCard;
    // The user's dialogue beyond the message boxes: a text typed in answer to a prompt (empty
    // when cancelled), and the text on the clipboard.
    std::function<QString(const QString& prompt)> inputBox;
    std::function<QString()> clipboardText;
};

// The slots left empty, by name ("ServiceSlots::name").
QStringList emptySlots(const ServiceSlots& services);

} // namespace orv
