#pragma once
#include <QList>
#include <QString>
#include <exception>
#include <type_traits>
#include <utility>

#include "db/error.h"

namespace orv {

class Context;

// A loop over documents the user chose together (the journal's selection). One document's
// failure is its own: it goes to the error report without a box and the loop goes on with the
// next document; after the loop one box names each document that failed and why (summarize()).
// A lost link to the server ends the loop at once: it is raised for the boundary around the
// loop, which reports it once.
class DocumentFailures {
public:
    DocumentFailures(Context& ctx, QString procedure) : m_ctx(ctx), m_procedure(std::move(procedure)) {}

    // Runs the step of document `naklNumber`: its answer, or `failed` after a failure.
    template <class Failed, class Body>
    std::invoke_result_t<Body> run(int naklNumber, Failed&& failed, Body&& body)
    {
        using Result = std::invoke_result_t<Body>;
        try {
            return std::forward<Body>(body)();
        } catch (const std::exception& e) {
            if (errorInfoOf(e).lostLink)
                throw;
            note(naklNumber, e);
            return Result(std::forward<Failed>(failed));
        }
    }

    // The same for a step that answers nothing: true when it ran through.
    template <class Body>
    bool run(int naklNumber, Body&& body)
    {
        return run(naklNumber, false, [&] {
            std::forward<Body>(body)();
            return true;
        });
    }

    bool any() const { return !m_failed.isEmpty(); }

    // The one box that tells of the failed documents, when there are any. Never raises.
    void summarize();

private:
    void note(int naklNumber, const std::exception& e);

    Context& m_ctx;
    QString m_procedure;
    QList<QString> m_failed;   // "document: number description", in the order they failed
};

} // namespace orv
