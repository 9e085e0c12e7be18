#pragma once
#include <QStringList>
#include <functional>

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The document routines the goods commands hand their work to. A creator makes a new document
// of its kind at the current department and answers its number (0 when none was made); an
// adder puts the rows selected in the stock register window on the document and answers
// whether it did (it says why not itself).
struct LineServices {
    std::function<int()> createSalesInvoice;
    std::function<int()> createTransferNote;
    std::function<int()> createCorrectionAct;
    std::function<bool(int& naklNumber)> addGoodsToNakl;
    std::function<bool(int& naklNumber)> addGoodsToActCorr;
};

// The second half's quick input from the stock register: the rows selected there go to the
// current department's open document of the kind (141 sales invoice, 143 transfer note, 151
// correction act; the first one the database gives) or to a new one (142, 144, 152, and the
// former when none is open), which then opens afresh in its editor. Nothing is created unless
// the stock register window is active with rows selected (message 142 when none is). 5174
// splits the incoming waybill's current line into lines of quantity 1; 5141 takes a discount
// card in the outgoing waybill and then in the order window, each when loaded. All answer false.
void addLineCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, LineServices services);

// The slots left empty, by name ("LineServices::name").
QStringList emptySlots(const LineServices& services);

} // namespace orv
