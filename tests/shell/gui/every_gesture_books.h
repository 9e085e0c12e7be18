#pragma once
// The books the gesture robot works on: every kind of department and partner, a few goods (one
// in crates, a tare, a service, a product with its recipe), and documents of every type, one
// approved and one not, each approval made by its posting so that the books hold what postings
// keep true before the robot starts.
#include <QString>

namespace orv::test::gesture {

// The name the books' template goes by (made once for the test program, copied for each run).
QString booksTemplateName();

// Fills the empty main database behind the connection string with the books.
void buildBooks(const QString& connectionString);

// The user the start window logs in by himself: the administrator, with every right.
inline const char* const kUserName = "1";

} // namespace orv::test::gesture
