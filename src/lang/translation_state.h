#pragma once
#include <functional>

#include "audit/journal.h"
#include "lang/word_table.h"

namespace orv {

class Context;

// What the translation routines keep for one workstation.
struct TranslationState {
    // The word table of the interface language: loaded once per run, so a change of language
    // or of the words reaches captions at the next start (messages follow at once).
    WordTable word_table;
    // The table could not be loaded: words stay base words without trying again each time.
    bool loadFailed = false;
    // Sees every journal entry a numbered message writes, after it went to the journal.
    std::function<void(const JournalEntry&)> messageJournalled;
};

// The workstation's translation state, made on first use.
TranslationState& translationState(Context& ctx);

} // namespace orv
