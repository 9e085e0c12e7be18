#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "session/posting_outcome.h"

namespace orv {

class Context;

// Which way a posting goes: a document approved or rolled back, a client order's lines reserved
// on the stock or released.
enum class PostingDirection { Approve, RollBack, Reserve, ReleaseReservation };

// How a document is posted: `interactive` shows the progress (and lets a roll-back ask and tell
// what it asks and tells only of a user at the document's window); `fiscal` asks the sales and
// purchase approvals for a fiscal number; `answers` are those the user has given to the
// posting's questions so far.
struct PostingOptions {
    bool interactive = false;
    bool fiscal = false;
    PostingAnswers answers;
};

// One posting of one document: the document, its stored type (nakl_type) and the direction.
// `rightAtSecondDepartment`: whether the roll-back's right may come from the document's second
// department (a two-sided document's other half there); a document window that rolls back only
// documents of its own department's side clears it.
struct PostingRequest {
    int naklNumber = 0;
    int type = 0;
    PostingDirection direction = PostingDirection::Approve;
    PostingOptions options;
    bool rightAtSecondDepartment = true;
    // A composite posting's further step (the shop desk's payment of its sale): runs in the same
    // transaction once the document's own posting has posted; false refuses the whole, so the
    // document is posted with it or not at all.
    std::function<bool()> further;
};

// The name of the posting procedure of a stored type in a direction (the name its failures
// and journal rows go under); empty when the type has none that way.
QString postingProcedure(int type, PostingDirection direction);

// The one entry of the document postings: finds the posting of the request's type and direction
// in the table of postings, checks the user's right to it (the approval in its frame's step 2,
// the roll-back's "RollBack" right on the document's departments before anything is locked), runs
// it in a posting transaction of its own (RunPosting) and answers its outcome once the
// transaction has ended; nothing is shown. A type without a posting that way is refused (its
// message names the document and its type).
Outcome Post(Context& ctx, const PostingRequest& request);

// What Post refuses before it opens a transaction: a type without a posting that way, a
// roll-back the user has no right to. None when the posting may run.
std::optional<Outcome> refusedBeforePosting(Context& ctx, const PostingRequest& request);

// The roll-back's own right alone ("RollBack" on the document's department, or on its second
// department's half when the request lets that count): the refusal that names the department and
// the kind, none when the user holds it. What a command checks before it asks anything.
std::optional<Outcome> rollBackRightRefused(Context& ctx, const PostingRequest& request);

// The postings as the commands reach them: the entry (Post), which a command's tests stand in for.
class DocumentPostings {
public:
    virtual ~DocumentPostings() = default;
    virtual Outcome post(Context& ctx, const PostingRequest& request) const { return Post(ctx, request); }
};

// The postings themselves (the entry; it holds nothing).
const DocumentPostings& entryPostings();

// A posting for a command: its questions asked, each after its transaction ended, and the
// posting run again with the answer until it no longer asks; what it told and its refusal
// shown. True when the document was posted.
bool PostDocument(Context& ctx, PostingRequest request, const DocumentPostings& postings = entryPostings());

} // namespace orv
