#pragma once
#include <memory>

namespace orv {

class Context;
class Dispatcher;
class DocumentRoutines;
class WindowRegistry;

// The two options of a copy, off at start and never stored: lines without stock are left out of
// an order, production act or transfer query ("only existing"); a movement between departments
// starts from the source's receiving department ("reverse direction").
struct CreateFromOptions {
    bool onlyExisting = false;
    bool reverseDirection = false;
};

// Every line of the source, or only the lines of production goods.
enum class CopyGoodsFilter { AllLines = 100, ProductsOnly = 1 };

// The second half's "Create from Current Document": 171-197 copy into the kind of the creation
// command 170 below (178 a cash transfer, 179 a payment order, 197 a transfer query of the
// products only). In the document journal every selected document is copied and the journal
// lists anew, no editor opening; elsewhere the current document is copied and the copy opens
// afresh in its editor as the current document. An error is reported under "MakeNaklFromNakl";
// copies made before it stay. 198 and 199 turn the two options over; 340 unites the correction
// acts selected in the journal and opens the new act (refused before anything is written while
// the act window is not built). All answer false. Answers the options, for the commands' checked state.
std::shared_ptr<const CreateFromOptions> addCreateFromCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows,
                                                         DocumentRoutines& routines);

} // namespace orv
