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

/* One value copied out of a result: a number, or a text kept in the rows' block by its offset
 * and length. 16 bytes. */
typedef struct baseline_value {
    int type; /* 0 null, 1 integer, 2 real, 3 text */
    unsigned length;
    union {
        long long i;
        double d;
        size_t offset;
    } v;
} baseline_value;

/* Every row of a result, copied into one block: the values row after row from its start, the
 * texts one after another from its end of the values. The block is taken once, for the rows
 * and text bytes the caller expects, and grows only when they were too few. */
typedef struct baseline_rows {
    char* block;
    size_t size;        /* bytes of the block */
    size_t rows;
    size_t columns;
    size_t most_rows;   /* rows the values part holds */
    size_t text_used;   /* text bytes written after the values part */
} baseline_rows;

/* Runs a statement prepared once and copies each row; returns the row count, or -1 on failure.
 * `rows` and `text_bytes` are what the caller expects the result to hold. */
long baseline_sqlite_copy(sqlite3_stmt* prepared, baseline_rows* out, size_t rows, size_t text_bytes);
/* The same on the server: one PQexecPrepared of a statement prepared once as `name`, without
 * parameters (the result tells its row count). */
long baseline_pq_copy(PGconn* conn, const char* name, baseline_rows* out, size_t text_bytes);
/* Reads every value of every held row once (a text by its kept length); returns a sum so that
 * nothing is skipped. */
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
