/*
 * Counts the rows of eight reference books in one query and folds the empty ones into a single
 * number with one bit per book.
 */
#include "common/settings/empty_reference_books.h"

#include "common/lookup.h"
#include "db/value.h"

namespace orv {

int EmptySpravMask(Session& session)
{
    // One read of the eight reference book counts.
    RecordsetPtr rs = lookup::open(session,
                                   QStringLiteral("select "
                                                  "(select count(point_number) from point where post=0) as count_dep, "
                                                  "(select count(point_number) from point where post<>0) as count_point, "
                                                  "(select count(cli_group_number) from cli_group where post<>0) as count_cli, "
                                                  "(select count(user_number) from \"user\") as count_user, "
                                                  "(select count(tovar_number) from tovar) as count_tovar, "
                                                  "(select count(kat_number) from kat) as count_kat, "
                                                  "(select count(izmer_number) from izmer) as count_izmer, "
                                                  "(select count(articl_number) from articl) as count_art"));
    struct Book {
        const char* column;
        int bit;
    };
    // Each column must match an alias in the query above. The bits are distinct powers of two, so
    // adding them works like a bitwise or: with only goods and units empty, 8 + 32 gives 40.
    const Book books[] = {{"count_dep", 4},    {"count_point", 64}, {"count_cli", 128}, {"count_user", 2},
                          {"count_tovar", 8}, {"count_kat", 16},   {"count_izmer", 32}, {"count_art", 1}};
    int mask = 0;
    for (const Book& b : books) {
        // Without a row the count is taken as 0, which marks every book as empty and gives 255.
        const int count = rs->eof() ? 0 : NzValue(rs->value(QString::fromLatin1(b.column)), 0).toInt();
        if (count <= 0)
            mask += b.bit;
    }
    return mask;
}

} // namespace orv
