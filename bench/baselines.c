/*
 * Copies whole query results out of SQLite and libpq into a single heap block, and does single-key
 * lookups straight on both engines. Both copies size the block with rows_start, claim each row
 * through next_row and append texts through put_text, so most_rows, size and text_used have to
 * stay in step. baseline_walk reads the values back and baseline_free releases the block.
 * Statements are prepared by the caller, and the SQLite functions reset them after use so that
 * they can run again.
 */
#include "baselines.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int rows_start(baseline_rows* out, size_t columns, size_t rows, size_t text_bytes)
{
    memset(out, 0, sizeof *out);
    out->columns = columns;
    out->most_rows = rows;
    out->size = rows * columns * sizeof(baseline_value) + text_bytes;
    /* malloc(0) may return NULL, which would look like a failure here, so an empty expectation
       still asks for one byte. */
    out->block = malloc(out->size ? out->size : 1);
    return out->block ? 0 : -1;
}

static baseline_value* values_of(const baseline_rows* rows)
{
    return (baseline_value*)rows->block;
}

/* The room for one more row; the block grows (twice as large, the texts moved up) only when the
 * caller expected too few rows. */
static baseline_value* next_row(baseline_rows* out)
{
    if (out->rows == out->most_rows) {
        const size_t values = out->most_rows * out->columns * sizeof(baseline_value);
        const size_t most = out->most_rows ? out->most_rows * 2 : 1024;
        /* The text part keeps its capacity. With 16-byte values, 2 columns, 4 rows and 100 text
           bytes, 228 bytes become 8 * 2 * 16 + 100 = 356. */
        const size_t size = most * out->columns * sizeof(baseline_value) + (out->size - values);
        char* block = realloc(out->block, size);
        if (!block)
            return NULL;
        /* In that example the texts move from byte 128 to byte 256. Offsets count from the end of
           the values part, so none needs rewriting. The two ranges overlap when the texts are
           longer than the added values, hence memmove. */
        memmove(block + most * out->columns * sizeof(baseline_value), block + values, out->text_used);
        out->block = block;
        out->size = size;
        out->most_rows = most;
    }
    return values_of(out) + out->rows++ * out->columns;
}

/* Appends the bytes without a terminator, so a reader needs the kept length. Returns -1 when the
   block can't grow. */
static int put_text(baseline_rows* out, baseline_value* value, const char* text, size_t length)
{
    const size_t values = out->most_rows * out->columns * sizeof(baseline_value);
    if (values + out->text_used + length > out->size) {
        /* realloc may move the block, so the value's position is kept as an index and turned back
           into a pointer afterwards. */
        const size_t index = (size_t)(value - values_of(out));
        /* Doubling plus the length fits even a text longer than the whole old block: 228 bytes and
           a text of 1000 give 1456. */
        const size_t size = out->size * 2 + length;
        char* block = realloc(out->block, size);
        if (!block)
            return -1;
        out->block = block;
        out->size = size;
        value = values_of(out) + index;
    }
    memcpy(out->block + values + out->text_used, text, length);
    value->type = 3;
    value->length = (unsigned)length;
    value->v.offset = out->text_used;
    out->text_used += length;
    return 0;
}

long baseline_sqlite_copy(sqlite3_stmt* stmt, baseline_rows* out, size_t rows, size_t text_bytes)
{
    if (rows_start(out, (size_t)sqlite3_column_count(stmt), rows, text_bytes))
        return -1;
    const int columns = (int)out->columns;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        baseline_value* row = next_row(out);
        if (!row)
            break;
        for (int i = 0; i < columns; ++i) {
            /* The column's value object once, each read of it without the statement's checks
             * (the connection is used by this thread alone). */
            sqlite3_value* value = sqlite3_column_value(stmt, i);
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                row[i].type = 1;
                row[i].v.i = sqlite3_value_int64(value);
                break;
            case SQLITE_FLOAT:
                row[i].type = 2;
                row[i].v.d = sqlite3_value_double(value);
                break;
            case SQLITE_NULL:
                row[i].type = 0;
                break;
            default: {
                /* Blobs land here too. The text is fetched before its byte count, because the
                   conversion to UTF-8 can change that count. */
                const char* text = (const char*)sqlite3_value_text(value);
                if (put_text(out, &row[i], text, (size_t)sqlite3_value_bytes(value)))
                    rc = SQLITE_NOMEM;
                break;
            }
            }
        }
    }
    sqlite3_reset(stmt);
    /* A loop left because next_row failed still has SQLITE_ROW in rc, so it returns -1 and not a
       partial count. */
    return rc == SQLITE_DONE ? (long)out->rows : -1;
}

/* Picks how baseline_pq_copy parses a column: 1 through strtoll, 2 through strtod. Any other type
   is kept as the text the server sent. */
static int pq_kind(Oid type)
{
    switch (type) {
    case 20: case 21: case 23: return 1;
    case 700: case 701: case 1700: return 2;
    default: return 3;
    }
}

long baseline_pq_copy(PGconn* conn, const char* name, baseline_rows* out, size_t text_bytes)
{
    /* The final 0 asks for results in text format, which the parsing below relies on. */
    PGresult* res = PQexecPrepared(conn, name, 0, NULL, NULL, NULL, 0);
    if (PQresultStatus(res) != PGRES_TUPLES_OK || rows_start(out, (size_t)PQnfields(res), (size_t)PQntuples(res), text_bytes)) {
        PQclear(res);
        return -1;
    }
    const int columns = (int)out->columns;
    int kinds[64];
    for (int i = 0; i < columns && i < 64; ++i)
        kinds[i] = pq_kind(PQftype(res, i));
    const int n = PQntuples(res);
    for (int r = 0; r < n; ++r) {
        baseline_value* row = next_row(out);
        if (!row)
            break;
        for (int i = 0; i < columns; ++i) {
            if (PQgetisnull(res, r, i)) {
                row[i].type = 0;
                continue;
            }
            /* This points into the result's own memory, so texts have to be copied before PQclear. */
            const char* text = PQgetvalue(res, r, i);
            row[i].type = kinds[i];
            if (kinds[i] == 1)
                row[i].v.i = strtoll(text, NULL, 10);
            else if (kinds[i] == 2)
                row[i].v.d = strtod(text, NULL);
            else if (put_text(out, &row[i], text, (size_t)PQgetlength(res, r, i)))
                break;
        }
    }
    PQclear(res);
    return (long)out->rows;
}

double baseline_walk(const baseline_rows* rows)
{
    const baseline_value* values = values_of(rows);
    double sum = 0;
    for (size_t r = 0; r < rows->rows; ++r) {
        const baseline_value* row = values + r * rows->columns;
        for (size_t i = 0; i < rows->columns; ++i) {
            switch (row[i].type) {
            case 1: sum += (double)row[i].v.i; break;
            case 2: sum += row[i].v.d; break;
            case 3: sum += (double)row[i].length; break;
            default: break;
            }
        }
    }
    return sum;
}

void baseline_free(baseline_rows* rows)
{
    free(rows->block);
    /* Zeroing leaves a null block, so a repeated call does nothing. */
    memset(rows, 0, sizeof *rows);
}

double baseline_sqlite_lookup(sqlite3_stmt* prepared, int key)
{
    double value = 0;
    sqlite3_bind_int(prepared, 1, key);
    if (sqlite3_step(prepared) == SQLITE_ROW)
        value = sqlite3_column_double(prepared, 1);
    /* SQLite refuses new bindings on a stepped statement until it is reset, so the next lookup
       depends on this. */
    sqlite3_reset(prepared);
    return value;
}

double baseline_pq_lookup(PGconn* conn, const char* name, int key)
{
    /* The longest 32-bit value, -2147483648, takes 11 characters and a terminator. */
    char text[16];
    snprintf(text, sizeof text, "%d", key);
    const char* values[1] = {text};
    PGresult* res = PQexecPrepared(conn, name, 1, values, NULL, NULL, 0);
    double value = 0;
    if (PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) > 0)
        value = strtod(PQgetvalue(res, 0, 1), NULL);
    PQclear(res);
    return value;
}
