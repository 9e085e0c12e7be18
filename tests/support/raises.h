#pragma once
#include <QString>
#include <gtest/gtest.h>

#include "db/error.h"

namespace orv::test {

// Whether the call raises the project's error and names `procedure` as the one it arose in
// (an empty name: any procedure or none).
template <class Call>
::testing::AssertionResult raisesIn(const QString& procedure, Call&& call)
{
    try {
        call();
    } catch (const Error& e) {
        if (procedure.isEmpty() || e.procedure() == procedure)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised in \"" << e.procedure().toStdString() << "\", not in \"" << procedure.toStdString()
                                             << "\": " << e.description().toStdString();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "raised something else than the project's error: " << e.what();
    }
    return ::testing::AssertionFailure() << "did not raise";
}

} // namespace orv::test
