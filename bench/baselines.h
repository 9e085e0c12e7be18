/* The same work as the data layer's, written straight against the engines' C interfaces:
 * what the benchmarks hold the data layer's figures against. */
#ifndef ORV_BENCH_BASELINES_H
#define ORV_BENCH_BASELINES_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct sqlite3 sqlite3;
typedef struct sqlite3_stmt sqlite3_stmt;
typedef struct pg_conn PGconn;

/* One value copied out of a result: a number, or a text of its own. */
typedef struct baseline_value {
    int type; /* 0 null, 1 integer, 2 real, 3 text */
    union {
        long long i;
        double d;
        char* s;
    } v;
} baseline_value;

/* Every row of a result, copied into memory. */
typedef struct baseline_rows {
    baseline_value* values; /* rows * columns */
    size_t rows;
    size_t columns;
    size_t capacity;
} baseline_rows;

/* Runs the statement and copies each row; returns the row count, or -1 on failure. */
long baseline_sqlite_copy(sqlite3* db, const char* sql, baseline_rows* out);
long baseline_pq_copy(PGconn* conn, const char* sql, baseline_rows* out);
/* Reads every value of every held row once; returns a sum so that nothing is skipped. */
double baseline_walk(const baseline_rows* rows);
void baseline_free(baseline_rows* rows);

/* One key lookup through a statement prepared once: binds the key, reads the first row's
 * second column. */
double baseline_sqlite_lookup(sqlite3_stmt* prepared, int key);
/* The same on the server: one PQexecPrepared of a statement prepared once as `name`. */
double baseline_pq_lookup(PGconn* conn, const char* name, int key);

#ifdef __cplusplus
}
#endif

#endif
