#include "baselines.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static baseline_value* next_row(baseline_rows* out)
{
    if (out->rows == out->capacity) {
        out->capacity = out->capacity ? out->capacity * 2 : 1024;
        out->values = realloc(out->values, out->capacity * out->columns * sizeof(baseline_value));
    }
    return out->values + out->rows++ * out->columns;
}

static char* copy_text(const char* text, size_t length)
{
    char* s = malloc(length + 1);
    memcpy(s, text, length);
    s[length] = 0;
    return s;
}

long baseline_sqlite_copy(sqlite3* db, const char* sql, baseline_rows* out)
{
    sqlite3_stmt* stmt;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, NULL) != SQLITE_OK)
        return -1;
    memset(out, 0, sizeof *out);
    out->columns = (size_t)sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        baseline_value* row = next_row(out);
        for (size_t i = 0; i < out->columns; ++i) {
            switch (sqlite3_column_type(stmt, (int)i)) {
            case SQLITE_INTEGER:
                row[i].type = 1;
                row[i].v.i = sqlite3_column_int64(stmt, (int)i);
                break;
            case SQLITE_FLOAT:
                row[i].type = 2;
                row[i].v.d = sqlite3_column_double(stmt, (int)i);
                break;
            case SQLITE_NULL:
                row[i].type = 0;
                break;
            default:
                row[i].type = 3;
                row[i].v.s = copy_text((const char*)sqlite3_column_text(stmt, (int)i), (size_t)sqlite3_column_bytes(stmt, (int)i));
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return (long)out->rows;
}

static int pq_kind(Oid type)
{
    switch (type) {
    case 20: case 21: case 23: return 1;
    case 700: case 701: case 1700: return 2;
    default: return 3;
    }
}

long baseline_pq_copy(PGconn* conn, const char* sql, baseline_rows* out)
{
    PGresult* res = PQexec(conn, sql);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        PQclear(res);
        return -1;
    }
    memset(out, 0, sizeof *out);
    out->columns = (size_t)PQnfields(res);
    int kinds[64];
    for (size_t i = 0; i < out->columns && i < 64; ++i)
        kinds[i] = pq_kind(PQftype(res, (int)i));
    const int n = PQntuples(res);
    for (int r = 0; r < n; ++r) {
        baseline_value* row = next_row(out);
        for (size_t i = 0; i < out->columns; ++i) {
            if (PQgetisnull(res, r, (int)i)) {
                row[i].type = 0;
                continue;
            }
            const char* text = PQgetvalue(res, r, (int)i);
            row[i].type = kinds[i];
            if (kinds[i] == 1)
                row[i].v.i = strtoll(text, NULL, 10);
            else if (kinds[i] == 2)
                row[i].v.d = strtod(text, NULL);
            else
                row[i].v.s = copy_text(text, (size_t)PQgetlength(res, r, (int)i));
        }
    }
    PQclear(res);
    return (long)out->rows;
}

double baseline_walk(const baseline_rows* rows)
{
    double sum = 0;
    for (size_t r = 0; r < rows->rows; ++r) {
        const baseline_value* row = rows->values + r * rows->columns;
        for (size_t i = 0; i < rows->columns; ++i) {
            switch (row[i].type) {
            case 1: sum += (double)row[i].v.i; break;
            case 2: sum += row[i].v.d; break;
            case 3: sum += (double)strlen(row[i].v.s); break;
            default: break;
            }
        }
    }
    return sum;
}

void baseline_free(baseline_rows* rows)
{
    for (size_t k = 0; k < rows->rows * rows->columns; ++k)
        if (rows->values[k].type == 3)
            free(rows->values[k].v.s);
    free(rows->values);
    memset(rows, 0, sizeof *rows);
}

double baseline_sqlite_lookup(sqlite3_stmt* prepared, int key)
{
    double value = 0;
    sqlite3_bind_int(prepared, 1, key);
    if (sqlite3_step(prepared) == SQLITE_ROW)
        value = sqlite3_column_double(prepared, 1);
    sqlite3_reset(prepared);
    return value;
}

double baseline_pq_lookup(PGconn* conn, const char* name, int key)
{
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
